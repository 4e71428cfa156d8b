/*
 * Forwards the public physics world to the detail::WorldState it owns: steps, transform syncs and
 * ray casts go to the state, and the sweep setting goes on to the Bullet world inside it.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/detail/WorldState.h"

namespace lf {

PhysicsWorld::PhysicsWorld(Scene& scene) : state_(std::make_unique<detail::WorldState>(scene)) {}
// Defined here because unique_ptr needs the complete WorldState to delete it, and the header only
// declares that class.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Of(const GameObject& object) {
    Scene* s = object.scene();
    return s ? &s->System<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::FixedStep(float dt) {
    state_->Step(dt);
}
void PhysicsWorld::SyncTransforms() {
    state_->Sync();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                                 QueryTriggerInteraction triggers) {
    return state_->RaycastAll(ray, maxDistance, layerMask, triggers);
}

void PhysicsWorld::sweepEnds(bool on) {
    state_->world().sweepEnds(on);
}
bool PhysicsWorld::sweepEnds() const {
    return state_->world().sweepEnds();
}

}  // namespace lf
