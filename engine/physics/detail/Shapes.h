#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/Bullet.h"

namespace lf::detail {

/// A collider's Bullet shape with the mass data the body needs.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    /// Centre of the shape in the collider's local frame, scaled (meters).
    glm::vec3 center{0.0f};
    /// Volume (m³).
    float volume = 0.0f;
    /// Inertia per unit mass about the centre, in the shape's axes (m²).
    glm::vec3 inertiaPerMass{0.0f};
    /// Smallest half extent (meters): the continuous-collision radius.
    float minRadius = 0.0f;
};

/// Builds the shape described by `desc` at world scale `scale`. Bad geometry (a hull with too
/// few points, non-positive sizes) is clamped to something small and valid and reported by
/// `problem`, which stays empty when all was well.
BuiltShape BuildShape(const ColliderShape& desc, const glm::vec3& scale, std::string& problem);

/// Inertia per unit mass of a solid capsule of radius `r` and cylinder length `h` along `axis`.
glm::vec3 CapsuleInertiaPerMass(float r, float h, int axis);

}  // namespace lf::detail
