// Keeping Bullet and the scene in step: teleports from moved transforms before a step, poses
// written back after it, and the guard against non-finite bodies.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldState.h"

namespace lf::detail {

namespace {
// Writes a world pose to a transform. The parent's world pose is the one just written when the
// parent is a body (no matrix to rebuild), else read from the parent; it is inverted directly,
// as rotation and scale compose without shear (see Transform).
void SetWorldPose(Transform& t, const glm::vec3& p, const glm::quat& q, const BodyRecord* writtenParent) {
    Transform* parent = t.parent();
    if (!parent) {
        t.localRotation(q);
        t.localPosition(p);
        return;
    }
    glm::vec3 parentPosition = writtenParent ? writtenParent->writtenPosition : parent->position();
    glm::quat inv = glm::conjugate(writtenParent ? writtenParent->writtenRotation : parent->rotation());
    glm::vec3 scale = parent->lossyScale();
    for (int i = 0; i < 3; ++i)
        if (std::abs(scale[i]) < 1e-12f) scale[i] = 1e-12f;
    t.localRotation(inv * q);
    t.localPosition((inv * (p - parentPosition)) / scale);
}
}  // namespace

void WorldState::Sync() {
    if (Physics::settingsVersion() != settingsVersion_) {
        settingsVersion_ = Physics::settingsVersion();
        world_->setGravity(ToBt(Physics::gravity()));
        // The collision matrix may have changed: pairs are filtered again from scratch.
        for (auto& b : bodies_)
            if (b->inWorld) {
                ApplySettings(*b);
                world_->refreshBroadphaseProxy(b->body.get());
            }
        for (auto& c : colliders_)
            if (c->object && c->inWorld) world_->refreshBroadphaseProxy(c->object.get());
    }
    if (attachmentsDirty_) ResolveAttachments();
    for (auto& c : colliders_) CheckCollider(*c);
    if (attachmentsDirty_) ResolveAttachments();
    for (auto& b : bodies_) {
        Transform& t = b->rb->transform();
        if (t.hasChanged && (t.parent() != b->parentTransform || TransformDepth(t) != b->depth))
            orderDirty_ = true;
        int layer = b->rb->gameObject().layer();
        if (layer != b->tag.layer) {
            b->tag.layer = layer;
            if (b->inWorld) world_->refreshBroadphaseProxy(b->body.get());
        }
    }
    if (orderDirty_) SortBodies();
    for (BodyRecord* b : order_) {
        if (b->dirty)
            Rebuild(*b);
        else if (b->rb->transform().hasChanged)
            Teleport(*b);
    }
    for (int round = 0; jointsDirty_ && round < 4; ++round) {
        jointsDirty_ = false;
        for (auto& j : joints_) BuildJoint(*j);
    }
    for (auto& b : bodies_) b->rb->transform().hasChanged = false;
    for (auto& c : colliders_) c->collider->transform().hasChanged = false;
}

void WorldState::Teleport(BodyRecord& b) {
    Transform& t = b.rb->transform();
    glm::quat q = t.rotation();
    btTransform pose = ToBt(q, t.position() + q * b.com);
    if (!IsFinite(pose)) {
        ResetToLastFinite(b);
        return;
    }
    btRigidBody& body = *b.body;
    body.setWorldTransform(pose);
    // A kinematic body keeps its previous pose as the start of the step, so Bullet derives the
    // velocity it pushes with from the move.
    if (!b.kinematic) {
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
    }
    if (b.inWorld) world_->updateSingleAabb(&body);
    b.lastFinite = pose;
    for (ColliderRecord* c : b.triggers) PlaceOwnObject(*c);
}

void WorldState::ClearChanged(BodyRecord& b) {
    b.rb->transform().hasChanged = false;
    for (ColliderRecord* c : b.solids) c->collider->transform().hasChanged = false;
    for (ColliderRecord* c : b.triggers) c->collider->transform().hasChanged = false;
}

void WorldState::WriteBack() {
    for (BodyRecord* b : order_) {
        if (!b->inWorld || b->kinematic) continue;
        Transform& t = b->rb->transform();
        bool active = b->body->isActive();
        // A sleeping body is written once more after it stops, and whenever a parent body moved it.
        if (!active && !b->wasActive && !t.hasChanged) continue;
        b->wasActive = active;
        const btTransform& w = b->body->getWorldTransform();
        b->lastFinite = w;
        glm::quat q = ToGlm(w.getRotation());
        glm::vec3 p = ToGlm(w.getOrigin()) - q * b->com;
        BodyRecord* parent = b->parentBody;
        SetWorldPose(t, p, q, parent && parent->writtenStep == steps_ ? parent : nullptr);
        b->writtenStep = steps_;
        b->writtenPosition = p;
        b->writtenRotation = q;
        ClearChanged(*b);
        for (ColliderRecord* c : b->triggers) PlaceOwnObject(*c);
    }
}

// ---------------------------------------------------------------------------------------------
// Guard against non-finite state

void WorldState::Guard(bool beforeStep) {
    for (auto& up : bodies_) {
        BodyRecord& b = *up;
        if (!b.inWorld || b.kinematic) continue;
        const btRigidBody& r = *b.body;
        btVector3 sum = r.getLinearVelocity() + r.getAngularVelocity();
        // Forces are checked before the step so a bad one never reaches the solver, which would
        // spread it to every body in contact.
        if (beforeStep) sum += r.getTotalForce() + r.getTotalTorque();
        if (!IsFinite(r.getWorldTransform()) || !std::isfinite(sum.x() + sum.y() + sum.z()))
            ResetToLastFinite(b);
    }
}

void WorldState::ResetToLastFinite(BodyRecord& b) {
    btRigidBody& r = *b.body;
    const btVector3 zero(0.0f, 0.0f, 0.0f);
    r.setCenterOfMassTransform(b.lastFinite);
    r.setLinearVelocity(zero);
    r.setAngularVelocity(zero);
    r.setInterpolationLinearVelocity(zero);
    r.setInterpolationAngularVelocity(zero);
    r.clearForces();
    if (r.getActivationState() == DISABLE_SIMULATION) r.forceActivationState(ACTIVE_TAG);
    if (!b.kinematic) r.activate(true);
    if (b.inWorld) world_->updateSingleAabb(&r);
    b.wasActive = true;
    // The transform follows at the next write-back; a kinematic body's transform is set here.
    if (b.kinematic) {
        glm::quat q = ToGlm(b.lastFinite.getRotation());
        SetWorldPose(b.rb->transform(), ToGlm(b.lastFinite.getOrigin()) - q * b.com, q, nullptr);
    }
    if (!b.reportedNonFinite) {
        b.reportedNonFinite = true;
        Log::Warning(
            fmt::format("Physics: '{}' had a non-finite position or velocity; reset to rest at its last "
                        "finite pose",
                        b.rb->name()));
    }
}

}  // namespace lf::detail
