/*
 * Connects a collider component to the physics world. OnEnable registers it, and from then on
 * record_ leads to the world that must hear of changes; while record_ is null, setters only store
 * their values.
 */
#include "engine/physics/Collider.h"

#include "engine/assets/Registry.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldState.h"

namespace lf {

namespace {
const auto kRegistration =
    Register<Collider>("Collider")
        .Property<bool>("isTrigger", &Collider::isTrigger, &Collider::isTrigger)
        .Property<std::shared_ptr<PhysicMaterial>>("material", &Collider::material, &Collider::material);
}  // namespace

Collider::Collider() = default;

// Covers a collider destroyed while it still has a record, so the world keeps no pointer to it.
Collider::~Collider() {
    if (record_) record_->world->RemoveCollider(*this);
}

void Collider::isTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    if (record_) record_->world->ColliderChanged(*record_);
}

// Unlike isTrigger, this reports even when the same material is assigned again.
void Collider::material(std::shared_ptr<PhysicMaterial> value) {
    material_ = std::move(value);
    if (record_) record_->world->ColliderChanged(*record_);
}

float Collider::friction() const {
    return material_ ? material_->friction : 0.6f;
}
float Collider::bounciness() const {
    return material_ ? material_->bounciness : 0.0f;
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!record_) return nullptr;
    // The link to a body may still be waiting to be worked out, so it is settled before
    // record_->body is read.
    record_->world->ResolvePending();
    return record_->body ? record_->body->rb : nullptr;
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Of(gameObject())) w->state().AddCollider(*this);
}

void Collider::OnDisable() {
    if (record_) record_->world->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (record_) record_->world->ColliderChanged(*record_);
}

}  // namespace lf
