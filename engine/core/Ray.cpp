/*
 * Normalizes the direction, dividing only by a positive length to avoid NaN.
 */
#include "engine/core/Ray.h"

namespace lf {

Ray::Ray(const glm::vec3& o, const glm::vec3& d) : origin(o) {
    float len = glm::length(d);
    direction = len > 0.0f ? d / len : glm::vec3(0.0f);
}

}  // namespace lf
