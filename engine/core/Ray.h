#pragma once

#include <glm/glm.hpp>

namespace lf {

/// A half-line in world space: camera picking produces them, ray casts consume them.
struct Ray {
    Ray() = default;
    /// `direction` need not be unit length; a zero direction stays zero and hits nothing.
    Ray(const glm::vec3& origin, const glm::vec3& direction);

    /// Start point, meters in world space.
    glm::vec3 origin{0.0f};
    /// Unit direction; default +Z.
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    /// The point `distance` meters along the ray.
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace lf
