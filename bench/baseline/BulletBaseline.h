#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/physics/scenes/Ragdoll.h"

namespace lf {

/// The ragdoll scene of BuildRagdollScene built directly on Bullet, with no engine around it: the
/// same floor, bodies, shapes, mass data, joints, limits and world settings, added in the same
/// order. The benchmark steps it beside the engine to measure what the engine adds.
class BulletBaseline {
public:
    /// What steps the scene: the engine's world and solver (the ends of long bodies swept, joints
    /// warm-started, kinematic bodies solved where the step starts), or Bullet's own classes.
    enum class Dynamics { Engine, StockBullet };

    explicit BulletBaseline(int ragdolls, const RagdollDesc& desc = HumanRagdoll(),
                            Dynamics dynamics = Dynamics::Engine);
    ~BulletBaseline();
    BulletBaseline(const BulletBaseline&) = delete;
    BulletBaseline& operator=(const BulletBaseline&) = delete;

    /// One Bullet step of `dt` seconds.
    void Step(float dt);
    /// Centre of mass of every body, ragdoll by ragdoll, part by part (meters).
    std::vector<glm::vec3> BodyPositions() const;
    /// Rotation of every body, in the same order.
    std::vector<glm::quat> BodyRotations() const;
    int bodyCount() const;
    int constraintCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lf
