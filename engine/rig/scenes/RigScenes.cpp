/*
 * Puts characters, a floor and a blade into a scene and measures how low a character's colliders
 * reach. The two builders take or imply the height of the top face and place the object half a box
 * height below it. SpawnCharacter can return nullptr while PuppetOf and LowestPoint take a
 * reference, so test its result before passing it on.
 */
#include "engine/rig/scenes/RigScenes.h"

#include <algorithm>
#include <limits>

#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rig/RagdollPuppet.h"

namespace lf {

GameObject* SpawnCharacter(Scene& scene, const std::string& prefab, const glm::vec3& position,
                           const glm::quat& rotation) {
    GameObject* templ = Resources::LoadPrefab(prefab);
    if (!templ) return nullptr;
    GameObject& go = scene.Instantiate(*templ);
    go.transform().SetPositionAndRotation(position, rotation);
    return &go;
}

RagdollPuppet* PuppetOf(GameObject& character) {
    return character.GetComponentInChildren<RagdollPuppet>();
}

GameObject& BuildGround(Scene& scene, float width, float depth) {
    GameObject& go = scene.CreateGameObject("Stage_Ground");
    // Half the 0.5 thickness below zero, so the box spans -0.5 to 0; change the two numbers
    // together.
    go.transform().localPosition({0.0f, -0.25f, 0.0f});
    go.AddComponent<BoxCollider>().size({width, 0.5f, depth});
    return go;
}

GameObject& BuildBlade(Scene& scene, const glm::vec3& top, float thickness, float height, float length) {
    GameObject& go = scene.CreateGameObject("Blade");
    // With top.y = 1 and height 0.3 the object sits at 0.85 and the blade spans 0.7 to 1.
    go.transform().localPosition(top - glm::vec3(0.0f, height * 0.5f, 0.0f));
    go.AddComponent<BoxCollider>().size({thickness, height, length});
    return go;
}

// Stays at positive infinity when the character has no colliders.
float LowestPoint(GameObject& character) {
    float low = std::numeric_limits<float>::infinity();
    for (Collider* c : character.GetComponentsInChildren<Collider>()) {
        ColliderShape s = c->shape();
        const Transform& t = c->transform();
        // Every shape's bounding box corners in world space; tight for the upright rest pose.
        glm::vec3 half = s.kind == ColliderShape::Kind::Box ? s.size * 0.5f : glm::vec3(s.radius);
        // A capsule is never shorter than its end spheres: height 0.2 with radius 0.3 gives 0.3,
        // not 0.1.
        if (s.kind == ColliderShape::Kind::Capsule) half[s.direction] = std::max(s.height * 0.5f, s.radius);
        for (int k = 0; k < 8; ++k) {
            // Bits 0, 1 and 2 of k choose the signs of x, y and z; k = 5 gives (+x, -y, +z).
            glm::vec3 corner = s.center + glm::vec3(k & 1 ? half.x : -half.x, k & 2 ? half.y : -half.y,
                                                    k & 4 ? half.z : -half.z);
            low = std::min(low, t.TransformPoint(corner).y);
        }
    }
    return low;
}

}  // namespace lf
