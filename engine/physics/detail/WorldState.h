#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/Contacts.h"
#include "engine/physics/detail/DynamicsWorld.h"
#include "engine/physics/detail/JointSolver.h"
#include "engine/physics/detail/Records.h"

namespace lf {
class ConstantForce;
class GameObject;
class Scene;
class Transform;
struct Ray;
}  // namespace lf

namespace lf::detail {

/// Number of ancestors of a transform (bodies are written parents first).
int TransformDepth(const Transform& t);

/// Keeps pairs apart that must not collide: two parts of one body, two static objects, two
/// solids neither of which the solver moves, and layers the collision matrix separates.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

/// The Bullet world of one scene and the records that tie it to components. See PhysicsWorld
/// for the order of a step.
class WorldState {
public:
    explicit WorldState(Scene& scene);
    ~WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    // Registration, from the components' enable and disable handlers.
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddJoint(Joint& j);
    void RemoveJoint(Joint& j);
    void AddConstantForce(ConstantForce& f);
    void RemoveConstantForce(ConstantForce& f);

    // Changes from component setters.
    /// Mass or kinematic flag changed: the body is rebuilt before the next step.
    void BodyChanged(BodyRecord& b);
    /// Drag, gravity or sleeping changed: applied at once.
    void BodySettingsChanged(BodyRecord& b);
    /// Shape, trigger flag or material changed.
    void ColliderChanged(ColliderRecord& c);
    void JointChanged(JointRecord& j);
    void JointLimitsChanged(JointRecord& j);
    /// Bullet's joint feedback costs solver time: it is on while the joint has a finite break
    /// force or its force has been read.
    void UpdateFeedback(JointRecord& j);
    /// Builds the body now if it waits for a rebuild (so its mass data is current).
    void Prepare(BodyRecord& b);
    /// Settles which body each collider belongs to, if something changed since.
    void ResolvePending() {
        if (attachmentsDirty_) ResolveAttachments();
    }

    /// Brings the world up to date with the scene.
    void Sync();
    /// One fixed step; see PhysicsWorld.
    void Step(float dt);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                       QueryTriggerInteraction triggers);

    DynamicsWorld& world() { return *world_; }
    uint64_t stepCount() const { return steps_; }
    size_t bodyCount() const { return bodies_.size(); }
    size_t colliderCount() const { return colliders_.size(); }
    size_t jointCount() const;

private:
    // Bodies (Bodies.cpp).
    BodyRecord* FindBody(const Collider& c) const;
    void ResolveAttachments();
    void Detach(ColliderRecord& c);
    void Attach(ColliderRecord& c, BodyRecord* body);
    void CheckCollider(ColliderRecord& c);
    void SortBodies();
    void Rebuild(BodyRecord& b);
    void RemoveFromWorld(BodyRecord& b);
    void Teleport(BodyRecord& b);
    void WriteBack();
    void PlaceOwnObject(ColliderRecord& c);
    void EnsureShape(ColliderRecord& c);
    void ApplySettings(BodyRecord& b);
    void Guard(bool beforeStep);
    void ResetToLastFinite(BodyRecord& b);
    void ClearChanged(BodyRecord& b);
    // Joints and forces (Joints.cpp).
    void DropConstraint(JointRecord& j);
    void BuildJoint(JointRecord& j);
    void ApplyLimits(JointRecord& j);
    void ApplyConstantForces();
    void ApplySprings(float dt);
    void ReadJointForces();
    // Events (WorldState.cpp).
    void Deliver();

    Scene& scene_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<JointSolver> solver_;
    std::unique_ptr<DynamicsWorld> world_;
    PairFilter filter_;

    std::vector<std::unique_ptr<BodyRecord>> bodies_;  // in registration order
    std::vector<BodyRecord*> order_;                   // parents before children
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<JointRecord>> joints_;
    std::vector<ConstantForce*> forces_;
    uint32_t nextId_ = 1;
    bool attachmentsDirty_ = false;
    bool orderDirty_ = false;
    bool jointsDirty_ = false;
    uint32_t settingsVersion_ = 0;
    uint64_t steps_ = 0;
    float dt_ = 0.02f;

    ContactTracker contacts_;
    std::vector<ContactEvent> events_;
    struct Break {
        Ref<Joint> joint;
        float force;
    };
    std::vector<Break> breaks_;
};

}  // namespace lf::detail
