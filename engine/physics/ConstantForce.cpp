/*
 * Registers the component with the physics world while it is enabled; the world then applies the
 * pushes itself. The force setters don't notify anyone, since the world reads the fields before
 * each step.
 */
#include "engine/physics/ConstantForce.h"

#include "engine/assets/Registry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/WorldState.h"

namespace lf {

namespace {
const auto kRegistration =
    Register<ConstantForce>("ConstantForce")
        .Property<glm::vec3>("force", &ConstantForce::force, &ConstantForce::force)
        .Property<glm::vec3>("relativeForce", &ConstantForce::relativeForce, &ConstantForce::relativeForce)
        .Property<glm::vec3>("torque", &ConstantForce::torque, &ConstantForce::torque)
        .Property<glm::vec3>("relativeTorque", &ConstantForce::relativeTorque,
                             &ConstantForce::relativeTorque);
}  // namespace

ConstantForce::~ConstantForce() {
    if (world_) world_->RemoveConstantForce(*this);
}

// The world is remembered so that removal goes to the same one. Without a world, world_ stays null
// and nothing is registered.
void ConstantForce::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Of(gameObject())) {
        world_ = &w->state();
        world_->AddConstantForce(*this);
    }
}

void ConstantForce::OnDisable() {
    if (world_) world_->RemoveConstantForce(*this);
    // Cleared so that the destructor doesn't remove the component a second time.
    world_ = nullptr;
}

}  // namespace lf
