#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace lf {

class GameObject;
class Scene;

namespace detail {
class WorldState;
}

/// The physics world of a scene (get it with `scene.System<PhysicsWorld>()`). Each fixed step it
/// brings the world up to date with the scene (new and moved colliders, teleports), applies
/// constant forces and springs, runs exactly one Bullet step of the fixed step's length, breaks
/// overloaded joints, writes body poses to transforms (parents before children) and then
/// delivers joint-break, trigger and contact events in a fixed order. Nothing reaches game code
/// from inside a Bullet callback, and the same inputs always give the same results.
class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    /// The world of the object's scene, created on first use; nullptr for objects outside a scene.
    static PhysicsWorld* Of(const GameObject& object);

    void FixedStep(float dt) override;

    /// Applies scene changes (new colliders, moved transforms, layers) without stepping. Queries
    /// call it themselves.
    void SyncTransforms();

    /// See Physics::RaycastAll.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                       QueryTriggerInteraction triggers);

    /// Continuous collision at both ends of long bodies (capsules, long boxes), on by default.
    /// Off, a fast body sweeps only a sphere at its centre of mass, and a limb moving end-on
    /// gets up to half its length past a thin obstacle (kept for comparisons).
    void sweepEnds(bool on);
    bool sweepEnds() const;

    /// The Bullet side (physics layer only).
    detail::WorldState& state() { return *state_; }

private:
    std::unique_ptr<detail::WorldState> state_;
};

}  // namespace lf
