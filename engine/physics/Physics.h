#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace lf {

/// Scene-wide physics settings and queries. Queries run on the physics world of the active
/// scene and see every collider as it stands now (moved transforms included).
class Physics {
public:
    /// Every layer.
    static constexpr uint32_t kAllLayers = ~0u;
    /// Every layer but "Ignore Raycast": the default mask of ray casts.
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << Layers::kIgnoreRaycast);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// Every collider the ray crosses within `maxDistance` meters, nearest first (equal
    /// distances in the order the colliders were created). Only colliders on layers in
    /// `layerMask` count; triggers only with QueryTriggerInteraction::Collide.
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static std::vector<RaycastHit> RaycastAll(
        const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
        uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    /// The nearest hit of RaycastAll into `hit`; false (and `hit` untouched) when nothing is hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

    /// Layer collision matrix: with `ignore`, colliders on layers `a` and `b` pass through each
    /// other (no contacts, no trigger events). Every pair collides by default.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    /// True when layers `a` and `b` collide.
    static bool LayersCollide(int a, int b);

    /// Gravity of every physics world, m/s²; default (0, -9.81, 0).
    static glm::vec3 gravity();
    static void gravity(const glm::vec3& value);

    /// Bumped whenever the matrix or the gravity changes; worlds re-read them when it moves.
    static uint32_t settingsVersion();
};

}  // namespace lf
