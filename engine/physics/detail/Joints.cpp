// Joints and forces: configurable joints as Bullet 6-DOF constraints, spring joints and constant
// forces applied before the step, and joint breaking on the magnitude of the carried force.

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/detail/JointFrames.h"
#include "engine/physics/detail/WorldState.h"

namespace lf::detail {

namespace {
// Where a point of the body is when the step starts. A kinematic body moved by code since the
// last step is solved from the pose it left, with the velocity of the move (DynamicsWorld), so
// its points are taken there.
glm::vec3 AtStepStart(const BodyRecord& b, const glm::vec3& p) {
    if (!b.kinematic || !b.inWorld) return p;
    const btRigidBody& r = *b.body;
    return ToGlm(r.getInterpolationWorldTransform() * (r.getWorldTransform().inverse() * ToBt(p)));
}

// Velocity of a point given where it is when the step starts.
glm::vec3 PointVelocity(const BodyRecord& b, const glm::vec3& p, float dt) {
    const btRigidBody& r = *b.body;
    if (b.kinematic) {
        // The velocity the kinematic body is given for this step.
        btVector3 rel = ToBt(p) - r.getInterpolationWorldTransform().getOrigin();
        btVector3 lin, ang;
        btTransformUtil::calculateVelocity(r.getInterpolationWorldTransform(), r.getWorldTransform(), dt, lin,
                                           ang);
        return ToGlm(lin + ang.cross(rel));
    }
    return ToGlm(r.getVelocityInLocalPoint(ToBt(p) - r.getCenterOfMassPosition()));
}

// Acceleration the step will give the body's centre of mass from gravity and applied forces.
glm::vec3 ExternalAcceleration(const BodyRecord& b) {
    if (b.kinematic || !b.inWorld) return glm::vec3(0.0f);
    const btRigidBody& r = *b.body;
    return ToGlm(r.getGravity() + r.getTotalForce() * r.getInvMass());
}

// Inverse of the body's effective mass for an impulse along `n` at `p`.
float InverseMassAlong(const BodyRecord& b, const glm::vec3& p, const glm::vec3& n) {
    if (b.kinematic || !b.inWorld) return 0.0f;
    const btRigidBody& r = *b.body;
    btVector3 rn = (ToBt(p) - r.getCenterOfMassPosition()).cross(ToBt(n));
    return r.getInvMass() + rn.dot(r.getInvInertiaTensorWorld() * rn);
}
}  // namespace

void WorldState::DropConstraint(JointRecord& j) {
    if (!j.constraint) return;
    world_->removeConstraint(j.constraint.get());
    solver_->Forget(j.constraint.get());
    j.constraint.reset();
}

void WorldState::BuildJoint(JointRecord& j) {
    if (j.broken) return;
    Joint& joint = *j.joint;
    Rigidbody* ownRb = joint.GetComponent<Rigidbody>();
    BodyRecord* own = ownRb ? ownRb->record_ : nullptr;
    Rigidbody* connRb = joint.connectedBody().get();
    BodyRecord* conn = connRb ? connRb->record_ : nullptr;
    if (conn == own) conn = nullptr;
    if (!j.dirty && own == j.own && conn == j.connected && (j.spring || j.constraint)) return;
    DropConstraint(j);
    j.own = own;
    j.connected = conn;
    j.dirty = false;
    if (!own) return;
    Prepare(*own);
    if (conn) Prepare(*conn);

    Transform& ownT = own->rb->transform();
    glm::vec3 anchorWorld = joint.transform().TransformPoint(joint.anchor());
    if (!j.configured) {
        if (joint.autoConfigureConnectedAnchor())
            joint.connectedAnchor_ =
                conn ? conn->rb->transform().InverseTransformPoint(anchorWorld) : anchorWorld;
        j.configured = true;
    }
    glm::quat ownRot = ownT.rotation();
    glm::quat connRot = conn ? conn->rb->transform().rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (!j.hasStart) {
        j.startRelative = glm::conjugate(connRot) * ownRot;
        j.hasStart = true;
    }
    if (j.spring) return;  // springs act through forces, see ApplySprings

    auto& cj = static_cast<ConfigurableJoint&>(joint);
    glm::quat basis = JointBasis(cj.axis(), cj.secondaryAxis());
    glm::vec3 connWorld =
        conn ? conn->rb->transform().TransformPoint(joint.connectedAnchor()) : joint.connectedAnchor();
    // Frames live in the bodies' centre-of-mass frames, which share their transforms' rotation.
    btTransform frameOwn(ToBt(basis), own->body->getCenterOfMassTransform().inverse() * ToBt(anchorWorld));
    btTransform frameConn(
        ToBt(j.startRelative * basis),
        conn ? conn->body->getCenterOfMassTransform().inverse() * ToBt(connWorld) : ToBt(connWorld));
    // Bullet measures the angles of the second body relative to the first, so the connected
    // body (or the world) comes first.
    if (conn) {
        j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*conn->body, *own->body, frameConn,
                                                                        frameOwn, RO_XYZ);
    } else {
        j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*own->body, frameOwn, RO_XYZ);
        j.constraint->setFrames(frameConn, frameOwn);
    }
    ApplyLimits(j);
    UpdateFeedback(j);
    world_->addConstraint(j.constraint.get(), !joint.enableCollision());
}

void WorldState::UpdateFeedback(JointRecord& j) {
    if (!j.constraint) return;
    bool on = std::isfinite(j.joint->breakForce()) || j.forceWanted;
    if (on == (j.constraint->getJointFeedback() != nullptr)) return;
    j.feedback = btJointFeedback();
    j.constraint->setJointFeedback(on ? &j.feedback : nullptr);
    j.constraint->enableFeedback(on);
}

void WorldState::ApplyLimits(JointRecord& j) {
    if (!j.constraint) return;
    auto& cj = static_cast<ConfigurableJoint&>(*j.joint);
    JointLimits limits;
    for (int i = 0; i < 6; ++i) limits.motion[i] = cj.motion(i);
    limits.linearLimit = cj.linearLimit();
    limits.lowAngularX = cj.lowAngularXLimit();
    limits.highAngularX = cj.highAngularXLimit();
    limits.angularY = cj.angularYLimit();
    limits.angularZ = cj.angularZLimit();
    SetJointLimits(*j.constraint, limits);
    j.constraint->setOverrideNumSolverIterations(cj.solverIterations() > 0 ? cj.solverIterations() : -1);
    if (j.own) j.own->body->activate(true);
    if (j.connected) j.connected->body->activate(true);
}

void WorldState::JointLimitsChanged(JointRecord& j) {
    if (j.constraint)
        ApplyLimits(j);
    else
        JointChanged(j);
}

void WorldState::ApplyConstantForces() {
    for (ConstantForce* f : forces_) {
        Rigidbody* rb = f->GetComponent<Rigidbody>();
        if (!rb || !rb->record_) continue;
        BodyRecord& b = *rb->record_;
        if (!b.inWorld || b.kinematic) continue;
        glm::quat q = ToGlm(b.body->getWorldTransform().getRotation());
        glm::vec3 force = f->force() + q * f->relativeForce();
        glm::vec3 torque = f->torque() + q * f->relativeTorque();
        if (force == glm::vec3(0.0f) && torque == glm::vec3(0.0f)) continue;
        b.body->applyCentralForce(ToBt(force));
        b.body->applyTorque(ToBt(torque));
        b.body->activate(true);
    }
}

void WorldState::ApplySprings(float dt) {
    for (auto& up : joints_) {
        JointRecord& j = *up;
        j.force = glm::vec3(0.0f);
        if (!j.spring || j.broken || !j.own || !j.own->inWorld) continue;
        auto& sj = static_cast<SpringJoint&>(*j.joint);
        BodyRecord& a = *j.own;
        BodyRecord* b = j.connected;
        glm::vec3 pa = AtStepStart(a, sj.transform().TransformPoint(sj.anchor()));
        glm::vec3 pb = b ? AtStepStart(*b, b->rb->transform().TransformPoint(sj.connectedAnchor()))
                         : sj.connectedAnchor();
        glm::vec3 delta = pa - pb;
        float d = glm::length(delta);
        float stretch;
        if (d > sj.maxDistance())
            stretch = d - sj.maxDistance();
        else if (d < sj.minDistance())
            stretch = d - sj.minDistance();
        else
            continue;
        if (d < 1e-6f) continue;
        glm::vec3 n = delta / d;  // from the connected anchor towards the joint's anchor
        float invMass = InverseMassAlong(a, pa, n) + (b ? InverseMassAlong(*b, pb, n) : 0.0f);
        if (invMass <= 0.0f) continue;
        float rate =
            glm::dot(PointVelocity(a, pa, dt) - (b ? PointVelocity(*b, pb, dt) : glm::vec3(0.0f)), n);
        // What gravity and applied forces will do to the stretch rate during the step.
        float drift =
            dt * glm::dot(ExternalAcceleration(a) - (b ? ExternalAcceleration(*b) : glm::vec3(0.0f)), n);
        // Implicit integration of the damped spring along n: the stretch rate at the end of the
        // step solves rate' = rate + drift - dt * invMass * (k * (stretch + dt * rate') + c * rate'),
        // which stays stable for any stiffness and holds a load with a stretch of load / k.
        float k = sj.spring(), c = sj.damper();
        float next =
            (rate + drift - dt * invMass * k * stretch) / (1.0f + dt * invMass * c + dt * dt * invMass * k);
        float impulse = (rate + drift - next) / invMass;  // pulls the connected anchor along +n
        if (!a.kinematic) {
            a.body->applyImpulse(ToBt(-n * impulse), ToBt(pa) - a.body->getCenterOfMassPosition());
            a.body->activate(true);
        }
        if (b && !b->kinematic && b->inWorld) {
            b->body->applyImpulse(ToBt(n * impulse), ToBt(pb) - b->body->getCenterOfMassPosition());
            b->body->activate(true);
        }
        j.force = -n * (impulse / dt);
        float magnitude = std::abs(impulse) / dt;
        if (magnitude > sj.breakForce()) {
            j.broken = true;
            breaks_.push_back({Ref<Joint>(j.joint), magnitude});
        }
    }
}

void WorldState::ReadJointForces() {
    for (auto& up : joints_) {
        JointRecord& j = *up;
        if (!j.constraint || j.broken || !j.constraint->getJointFeedback()) continue;
        bool active = j.own->body->isActive() || (j.connected && j.connected->body->isActive());
        if (!active) continue;  // a sleeping island was not solved: its feedback is old
        // Bullet's feedback holds the step's constraint impulses divided by the step, on the second
        // body (this joint's own): the force the joint carried. It breaks on its magnitude, not
        // per solver row as Bullet's own threshold would.
        j.force = ToGlm(j.feedback.m_appliedForceBodyB);
        float magnitude = glm::length(j.force);
        if (magnitude > j.joint->breakForce()) {
            DropConstraint(j);
            j.broken = true;
            breaks_.push_back({Ref<Joint>(j.joint), magnitude});
        }
    }
}

}  // namespace lf::detail
