#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace lf {

class Collider;
class GameObject;
class Rigidbody;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { Ignore, Collide };

/// One collider hit by a ray.
struct RaycastHit {
    /// The collider that was hit.
    Ref<Collider> collider;
    /// Its rigid body (the nearest Rigidbody on its object or an ancestor), or empty when static.
    Ref<Rigidbody> rigidbody;
    /// The hit object: the rigid body's object, else the collider's own object.
    Ref<GameObject> gameObject;
    /// Impact point, world space (meters).
    glm::vec3 point{0.0f};
    /// Surface normal at the impact point, world space, unit length.
    glm::vec3 normal{0.0f};
    /// Distance from the ray's origin to the point (meters).
    float distance = 0.0f;
};

}  // namespace lf
