#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace lf {

class GameObject;
class RagdollPuppet;
class Scene;

/// The character prefabs.
constexpr const char* kHumanHD = "Characters/HumanHD";
constexpr const char* kHumanPixel = "Characters/HumanPixel";

/// A character from a prefab, standing with its feet at `position`; nullptr when the prefab is
/// missing. Its puppet's first frame poses it.
GameObject* SpawnCharacter(Scene& scene, const std::string& prefab, const glm::vec3& position,
                           const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
/// The puppet of a character made by SpawnCharacter.
RagdollPuppet* PuppetOf(GameObject& character);

/// A static box floor named "Stage_Ground" with its top at height 0, `width` along X and `depth`
/// along Z (meters, default 12 x 8).
GameObject& BuildGround(Scene& scene, float width = 12.0f, float depth = 8.0f);
/// A thin static blade standing on its edge: `thickness` wide along X, `height` tall, `length`
/// deep along Z, its top edge centred at `top`.
GameObject& BuildBlade(Scene& scene, const glm::vec3& top, float thickness = 0.02f, float height = 0.3f,
                       float length = 0.8f);

/// The lowest point of a character's colliders (meters, world Y).
float LowestPoint(GameObject& character);

}  // namespace lf
