/*
 * Connects the rigid body component to its Bullet body, which is reached through a record kept by
 * the physics world. Enabling adds the body to the world of the object's scene; disabling or
 * destruction removes it. Property values live in the component, so they can be set without a
 * record, while forces and velocity changes then do nothing. Calls that act on the motion go
 * through Dynamic, which applies pending changes before handing out the body.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/assets/Registry.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/WorldState.h"

namespace lf {

namespace {
const bool kForceModes =
    RegisterEnum<ForceMode>("ForceMode", {{"Force", int(ForceMode::Force)},
                                          {"Acceleration", int(ForceMode::Acceleration)},
                                          {"Impulse", int(ForceMode::Impulse)},
                                          {"VelocityChange", int(ForceMode::VelocityChange)}});
const auto kRegistration =
    Register<Rigidbody>("Rigidbody")
        .Property<float>("mass", &Rigidbody::mass, &Rigidbody::mass)
        .Range(0.001, 100000)
        .Property<float>("drag", &Rigidbody::drag, &Rigidbody::drag)
        .Range(0, 10000)
        .Property<float>("angularDrag", &Rigidbody::angularDrag, &Rigidbody::angularDrag)
        .Range(0, 10000)
        .Property<bool>("useGravity", &Rigidbody::useGravity, &Rigidbody::useGravity)
        .Property<bool>("isKinematic", &Rigidbody::isKinematic, &Rigidbody::isKinematic)
        .Property<float>("sleepThreshold", &Rigidbody::sleepThreshold, &Rigidbody::sleepThreshold);

// The Bullet body when the component is in a world and its dynamics apply.
btRigidBody* Dynamic(detail::BodyRecord* r) {
    if (!r) return nullptr;
    // Prepare can rebuild the body, which changes both inWorld and kinematic, so it must run
    // before they are read.
    r->world->Prepare(*r);
    return r->inWorld && !r->kinematic ? r->body.get() : nullptr;
}
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // The record refers back to this component, so it must not survive it.
    if (record_) record_->world->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Of(gameObject())) w->state().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (record_) record_->world->RemoveBody(*this);
}

void Rigidbody::mass(float value) {
    float old = mass_;
    // The floor keeps the mass above zero, which Bullet would take to mean a static body, and
    // keeps the division by the old mass below valid.
    mass_ = std::max(value, 1e-7f);
    if (!record_ || mass_ == old) return;
    // Only a body that is up to date has an inertia matching the old mass; other cases go through
    // BodyChanged.
    if (record_->inWorld && !record_->kinematic && !record_->dirty) {
        // Same shape: the inertia scales with the mass.
        btRigidBody& b = *record_->body;
        btVector3 inv = b.getInvInertiaDiagLocal();
        // Bullet stores inverse moments, where zero means the axis cannot turn, so zero stays
        // zero. Going from 2 kg to 6 kg with an inverse of 0.5 gives a moment of 2, scaled by 3 to
        // 6.
        btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                          inv.z() > 0 ? 1 / inv.z() : 0);
        b.setMassProps(mass_, inertia * (mass_ / old));
        // setMassProps changes only the local inertia; the world-space tensor must be derived
        // again.
        b.updateInertiaTensor();
        b.activate(true);
    } else {
        record_->world->BodyChanged(*record_);
    }
}

void Rigidbody::drag(float value) {
    drag_ = std::max(value, 0.0f);
    if (record_) record_->world->BodySettingsChanged(*record_);
}

void Rigidbody::angularDrag(float value) {
    angularDrag_ = std::max(value, 0.0f);
    if (record_) record_->world->BodySettingsChanged(*record_);
}

void Rigidbody::useGravity(bool value) {
    useGravity_ = value;
    if (record_) {
        record_->world->BodySettingsChanged(*record_);
        // New gravity does not wake a sleeping body in Bullet, so without this a resting body
        // would stay where it is.
        record_->body->activate(true);
    }
}

void Rigidbody::isKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    // Kinematic and dynamic bodies differ in mass and collision flags, which Rebuild sets, so
    // refreshing the settings would not be enough.
    if (record_) record_->world->BodyChanged(*record_);
}

void Rigidbody::sleepThreshold(float value) {
    sleepThreshold_ = std::max(value, 0.0f);
    if (record_) record_->world->BodySettingsChanged(*record_);
}

glm::vec3 Rigidbody::velocity() const {
    // Reads the Bullet body as it stands, without applying pending changes first.
    return record_ ? detail::ToGlm(record_->body->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::velocity(const glm::vec3& value) {
    if (btRigidBody* b = Dynamic(record_)) {
        b->setLinearVelocity(detail::ToBt(value));
        // Setting a velocity does not wake the body by itself, and a sleeping body is not moved.
        b->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    return record_ ? detail::ToGlm(record_->body->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::angularVelocity(const glm::vec3& value) {
    if (btRigidBody* b = Dynamic(record_)) {
        b->setAngularVelocity(detail::ToBt(value));
        b->activate(true);
    }
}

glm::vec3 Rigidbody::position() const {
    if (!record_ || !record_->inWorld) return transform().position();
    const btTransform& w = record_->body->getWorldTransform();
    // Bullet places the body's origin at the centre of mass, so the rotated offset is taken off
    // again. An unrotated body with origin (0, 3, 0) and com (0, 1, 0) gives (0, 2, 0).
    return detail::ToGlm(w.getOrigin()) - detail::ToGlm(w.getRotation()) * record_->com;
}

glm::quat Rigidbody::rotation() const {
    if (!record_ || !record_->inWorld) return transform().rotation();
    return detail::ToGlm(record_->body->getWorldTransform().getRotation());
}

glm::vec3 Rigidbody::centerOfMass() const {
    if (!record_) return glm::vec3(0.0f);
    // Collider changes can move the centre of mass, so pending ones are applied before com is
    // read, even in this const getter.
    record_->world->Prepare(*record_);
    return record_->com;
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    if (!record_) return transform().position();
    record_->world->Prepare(*record_);
    return detail::ToGlm(record_->body->getCenterOfMassPosition());
}

glm::vec3 Rigidbody::inertiaTensor() const {
    const btRigidBody* b = Dynamic(record_);
    if (!b) return glm::vec3(0.0f);
    const btVector3 inv = b->getInvInertiaDiagLocal();
    return {inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0, inv.z() > 0 ? 1 / inv.z() : 0};
}

void Rigidbody::AddForce(const glm::vec3& f, ForceMode mode) {
    btRigidBody* b = Dynamic(record_);
    if (!b) return;
    btVector3 v = detail::ToBt(f);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(v);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again when it integrates: 2 m/s² on a 5 kg body is
            // applied as 10 N.
            b->applyCentralForce(v * mass_);
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(v);
            break;
        case ForceMode::VelocityChange:
            b->setLinearVelocity(b->getLinearVelocity() + v);
            break;
    }
    b->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& t, ForceMode mode) {
    btRigidBody* b = Dynamic(record_);
    if (!b) return;
    btVector3 v = detail::ToBt(t);
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(v);
            break;
        case ForceMode::Acceleration:
            // The rotational form of mass times acceleration: inverting the world-space inverse
            // tensor gives the inertia in the current orientation. The lower limit Rebuild sets on
            // the moments keeps it invertible.
            b->applyTorque(b->getInvInertiaTensorWorld().inverse() * v);
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(v);
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + v);
            break;
    }
    b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    // Does not call Prepare, so asking never triggers a rebuild.
    return record_ && record_->inWorld && record_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (btRigidBody* b = Dynamic(record_)) {
        // Cleared so that the body does not resume its old motion when something wakes it.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        // Bullet ignores this call on bodies with deactivation disabled, the state Rebuild gives
        // kinematic ones; Dynamic has already ruled those out.
        b->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = Dynamic(record_)) b->activate(true);
}

}  // namespace lf
