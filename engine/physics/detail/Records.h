#pragma once

// The world's bookkeeping for each enabled body, collider and joint. Components point at their
// record; Bullet objects point at the record's tag (their user pointer).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/detail/Bullet.h"

namespace lf {
class Transform;
class Collider;
class Joint;
class Rigidbody;
}  // namespace lf

namespace lf::detail {

struct BodyRecord;
struct ColliderRecord;
class WorldState;

/// What a Bullet collision object stands for.
struct ObjectTag {
    /// The body the object belongs to (a body's own object, or a trigger attached to it).
    BodyRecord* body = nullptr;
    /// The collider of a static collider's or a trigger's own object; null for a body's object.
    ColliderRecord* collider = nullptr;
    int layer = 0;
    bool trigger = false;
    /// A body moved by the solver (not kinematic).
    bool dynamic = false;
};

struct ColliderRecord {
    Collider* collider = nullptr;
    WorldState* world = nullptr;
    uint32_t id = 0;
    /// Placed: part of a body, or owning its static or trigger object.
    bool attached = false;
    /// The body it belongs to, or null when static.
    BodyRecord* body = nullptr;
    bool trigger = false;
    int layer = 0;
    /// Its own Bullet shape (a child of the body's compound, the body's shape, or its object's).
    std::unique_ptr<btCollisionShape> shape;
    glm::vec3 center{0.0f};  ///< scaled centre in the collider's frame
    float volume = 0.0f;
    glm::vec3 inertiaPerMass{0.0f};
    float minRadius = 0.0f;
    glm::vec3 scale{1.0f};  ///< lossy scale the shape was built with
    bool shapeDirty = true;
    /// Pose relative to the body's transform (unscaled, in the body's rotated frame).
    glm::vec3 relPosition{0.0f};
    glm::quat relRotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Static colliders and triggers own a collision object; solids of a body share the body's.
    std::unique_ptr<btCollisionObject> object;
    ObjectTag tag;
    bool inWorld = false;
};

struct JointRecord;

struct BodyRecord {
    Rigidbody* rb = nullptr;
    WorldState* world = nullptr;
    uint32_t id = 0;
    int depth = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    ObjectTag tag;
    /// Solid colliders (the compound's children, in this order) and attached triggers.
    std::vector<ColliderRecord*> solids;
    std::vector<ColliderRecord*> triggers;
    /// The solids that have a shape, in the order of the compound's children.
    std::vector<ColliderRecord*> parts;
    /// Continuous-collision radius (0: off).
    float ccdRadius = 0.0f;
    /// Centre of mass relative to the transform, in its rotated frame (meters).
    glm::vec3 com{0.0f};
    bool kinematic = false;
    bool dirty = true;
    bool inWorld = false;
    bool wasActive = true;
    btTransform lastFinite = btTransform::getIdentity();
    bool reportedNonFinite = false;
    /// The body on the transform's parent, if any: written first, its pose reused for ours.
    BodyRecord* parentBody = nullptr;
    const Transform* parentTransform = nullptr;
    /// World pose given to the transform at the last write-back, and that step's number.
    uint64_t writtenStep = 0;
    glm::vec3 writtenPosition{0.0f};
    glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct JointRecord {
    Joint* joint = nullptr;
    WorldState* world = nullptr;
    uint32_t id = 0;
    bool spring = false;
    bool dirty = true;
    bool broken = false;
    /// Connected anchor worked out (automatic configuration runs once).
    bool configured = false;
    BodyRecord* own = nullptr;
    BodyRecord* connected = nullptr;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    btJointFeedback feedback;
    /// Rotation of the own body relative to the connected one when the joint started.
    glm::quat startRelative{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasStart = false;
    /// Force on the own body in the last step (newtons).
    glm::vec3 force{0.0f};
    /// Someone reads the force: keep Bullet's feedback on even without a break force.
    bool forceWanted = false;
};

}  // namespace lf::detail
