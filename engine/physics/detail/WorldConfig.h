#pragma once

// World and body settings shared by the engine's world and the raw-Bullet benchmark baseline, so
// both simulate exactly the same thing.

#include "engine/physics/detail/Bullet.h"

namespace lf::detail {

/// Contacts closer than this count as touching for contact events (meters).
constexpr float kTouchDistance = 0.005f;
/// Largest collision margin of boxes and hulls (meters); thin shapes use less.
constexpr float kMaxMargin = 0.04f;
/// Collision margin of convex hulls, which Bullet adds outside the hull (meters).
constexpr float kHullMargin = 0.005f;

/// The solver's iterations stop when the largest squared velocity change of a row in one
/// iteration falls below this (m²/s²).
constexpr float kSolverResidual = 4e-6f;

/// Gravity, solver and broadphase settings of a world, and the friction and restitution rule
/// (the average of the two surfaces).
void ConfigureWorld(btDiscreteDynamicsWorld& world, const btVector3& gravity);

/// Bullet's per-second damping factor for a drag of `drag` 1/s at fixed step `dt`: the velocity
/// shrinks by drag * dt each step.
float DampingFromDrag(float drag, float dt);

/// Per-body settings: damping, sleeping threshold (mass-normalised kinetic energy, J/kg) and
/// continuous collision for a convex shape whose smallest half extent is `minRadius`.
void ConfigureDynamicBody(btRigidBody& body, float drag, float angularDrag, float sleepEnergy, float dt,
                          float minRadius);

}  // namespace lf::detail
