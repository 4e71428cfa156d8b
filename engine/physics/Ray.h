#pragma once

#include <glm/glm.hpp>

namespace lf {

/// A half line for ray casts: an origin and a direction (normalised on construction).
struct Ray {
    Ray() = default;
    /// `direction` need not be unit length; a zero direction stays zero and hits nothing.
    Ray(const glm::vec3& origin, const glm::vec3& direction);

    /// Start of the ray, world space (meters).
    glm::vec3 origin{0.0f};
    /// Unit direction of the ray, world space; default +Z.
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    /// The point `distance` meters along the ray.
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace lf
