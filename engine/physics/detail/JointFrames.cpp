#include "engine/physics/detail/JointFrames.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

namespace lf::detail {

glm::quat JointBasis(const glm::vec3& axis, const glm::vec3& secondary) {
    glm::vec3 x = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(1.0f, 0.0f, 0.0f);
    glm::vec3 z = glm::cross(x, secondary);
    if (glm::length(z) < 1e-6f)
        z = glm::cross(x, std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1));
    z = glm::normalize(z);
    glm::vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

void SetJointLimits(btGeneric6DofSpring2Constraint& c, const JointLimits& l) {
    // Bullet leaves a degree of freedom free when its lower limit is above its upper one.
    auto set = [&](int axis, float lo, float hi) {
        switch (l.motion[axis]) {
            case ConfigurableJointMotion::Locked:
                c.setLimit(axis, 0.0f, 0.0f);
                break;
            case ConfigurableJointMotion::Limited:
                c.setLimit(axis, lo, hi);
                break;
            case ConfigurableJointMotion::Free:
                c.setLimit(axis, 1.0f, -1.0f);
                break;
        }
    };
    float lin = std::max(l.linearLimit, 0.0f);
    for (int i = 0; i < 3; ++i) set(i, -lin, lin);
    float lowX = glm::radians(std::clamp(std::min(l.lowAngularX, l.highAngularX), -180.0f, 180.0f));
    float highX = glm::radians(std::clamp(std::max(l.lowAngularX, l.highAngularX), -180.0f, 180.0f));
    // Bullet reads its angles off the transposed relative rotation, so a turn of +a about the
    // frame's X axis (right-hand rule, as everywhere in the engine) is its angle -a: mirror the
    // range, or an elbow limited to [-5, 130] would bend the wrong way.
    set(3, -highX, -lowX);
    // The middle angle of Bullet's X-Y-Z decomposition is only defined within +-90 degrees.
    float y = glm::radians(std::clamp(l.angularY, 0.0f, 89.0f));
    set(4, -y, y);
    float z = glm::radians(std::clamp(l.angularZ, 0.0f, 180.0f));
    set(5, -z, z);
}

}  // namespace lf::detail
