#include "engine/physics/detail/WorldConfig.h"

#include <algorithm>
#include <cmath>

namespace lf::detail {

namespace {
// Two surfaces in contact use the average of their friction and of their bounciness.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}
}  // namespace

void ConfigureWorld(btDiscreteDynamicsWorld& world, const btVector3& gravity) {
    world.setGravity(gravity);
    // Static objects only move when the engine teleports them, and it refreshes their bounds then.
    world.setForceUpdateAllAabbs(false);
    // All penetration is resolved by split impulses, which move the bodies apart without adding
    // velocity. Bullet's default pushes shallow overlaps (under 4 cm) apart through the contact
    // impulse itself, which made a hit's impulse depend on how deep the step found the body.
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
    // The solver stops iterating once no row changes a velocity by more than 2 mm/s (Bullet's
    // residual is the square of that): calm steps and joints warm-started from the last step
    // (JointSolver) need fewer than their iterations, hard ones still get them all.
    world.getSolverInfo().m_leastSquaresResidualThreshold = kSolverResidual;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
}

float DampingFromDrag(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    float keep = 1.0f - drag * dt;
    if (keep <= 0.0f) return 1.0f;
    // Bullet scales the velocity by (1 - damping)^dt each step.
    return 1.0f - std::pow(keep, 1.0f / dt);
}

void ConfigureDynamicBody(btRigidBody& body, float drag, float angularDrag, float sleepEnergy, float dt,
                          float minRadius) {
    body.setDamping(DampingFromDrag(drag, dt), DampingFromDrag(angularDrag, dt));
    float speed = std::sqrt(2.0f * std::max(sleepEnergy, 0.0f));
    body.setSleepingThresholds(speed, speed);
    // A body that moves more than its own smallest half extent in a step sweeps a sphere that
    // fits inside it, so thin obstacles stop it instead of being skipped.
    if (minRadius > 0.0f) {
        body.setCcdMotionThreshold(minRadius);
        body.setCcdSweptSphereRadius(0.9f * minRadius);
    } else {
        body.setCcdMotionThreshold(0.0f);
        body.setCcdSweptSphereRadius(0.0f);
    }
}

}  // namespace lf::detail
