#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Ref.h"

namespace lf {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point of a contact, as seen from the object receiving the event.
struct ContactPoint {
    /// Contact point, world space (meters): the middle of the two surfaces' points.
    glm::vec3 point{0.0f};
    /// Contact normal, world space, pointing from the other collider towards this one.
    glm::vec3 normal{0.0f};
    /// Distance between the surfaces (meters); negative when they overlap.
    float separation = 0.0f;
    /// Impulse the solver applied at this point in the step, on this side (newton seconds).
    glm::vec3 impulse{0.0f};
    /// This side's collider.
    Ref<Collider> thisCollider;
    /// The other side's collider.
    Ref<Collider> otherCollider;
};

/// A contact between two colliders, passed to OnCollisionEnter / OnCollisionExit of the
/// components of both objects. Every field describes the other side, except the impulse and the
/// contact points, which are given on the receiving side.
/// Built and delivered by the physics world after each step (WorldState::Deliver).
struct Collision {
    /// The other collider.
    Ref<Collider> collider;
    /// The other object: the other collider's rigid body's object, else its own object.
    Ref<GameObject> gameObject;
    /// The other collider's rigid body, or empty when it is static.
    Ref<Rigidbody> rigidbody;
    /// This side's collider.
    Ref<Collider> thisCollider;
    /// Total impulse of the step on this side: the sum over the contact points of normal and
    /// friction impulses, read after the solver (newton seconds). For a contact start it also
    /// holds the impulse of the approach step when the solver caught the contact early.
    glm::vec3 impulse{0.0f};
    /// The contact points of the step (empty for a contact end).
    std::vector<ContactPoint> contacts;

    /// The other object's transform, or nullptr when it is gone.
    Transform* transform() const;
};

}  // namespace lf
