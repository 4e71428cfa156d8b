/*
 * Converts between a body's rotation from its joint's start and three angles in the joint's frame,
 * and clamps those angles to the joint's limits. JointFrame supplies the basis, JointAngles
 * decomposes in it, and ClampToLimits decomposes, clamps and recomposes. The recomposition must
 * stay the inverse of the decomposition, or clamped rotations would come out wrong.
 */
#include "engine/rig/JointAngles.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ConfigurableJoint.h"

namespace lf {

// Built as the physics layer builds it.
glm::quat JointFrame(const ConfigurableJoint& j) {
    glm::vec3 x = glm::length(j.axis()) > 1e-6f ? glm::normalize(j.axis()) : glm::vec3(1, 0, 0);
    glm::vec3 z = glm::cross(x, j.secondaryAxis());
    // A secondary axis that is zero or parallel to x gives no usable cross product, so Y stands
    // in, or Z when x itself lies near Y.
    if (glm::length(z) < 1e-6f)
        z = glm::cross(x, std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1));
    z = glm::normalize(z);
    glm::vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

glm::vec3 JointAngles(const ConfigurableJoint& joint, const glm::quat& fromStart) {
    return JointAngles(JointFrame(joint), fromStart);
}

glm::vec3 JointAngles(const glm::quat& b, const glm::quat& fromStart) {
    const glm::mat3 m = glm::mat3_cast(glm::conjugate(b) * fromStart * b);
    // Bullet's 6-DOF constraint reads its X-Y-Z angles off the transposed rotation; in the
    // engine's right-hand terms that is R = Rz(z) * Ry(y) * Rx(x). glm is column-major: m[c][r].
    const float x = std::atan2(m[1][2], m[2][2]);
    // Rounding can push the element just past 1, where asin would give NaN.
    const float y = -std::asin(std::clamp(m[0][2], -1.0f, 1.0f));
    const float z = std::atan2(m[0][1], m[0][0]);
    return glm::degrees(glm::vec3(x, y, z));
}

glm::quat ClampToLimits(const ConfigurableJoint& joint, const glm::quat& fromStart, float margin) {
    return ClampToLimits(joint, JointFrame(joint), fromStart, margin);
}

glm::quat ClampToLimits(const ConfigurableJoint& joint, const glm::quat& frame, const glm::quat& fromStart,
                        float margin) {
    const glm::vec3 measured = JointAngles(frame, fromStart);
    glm::vec3 a = measured;
    auto clamp = [&](int i, ConfigurableJointMotion motion, float lo, float hi) {
        if (motion == ConfigurableJointMotion::Locked) {
            a[i] = 0.0f;
        } else if (motion == ConfigurableJointMotion::Limited) {
            lo += margin;
            hi -= margin;
            // A margin wider than the range collapses it to its middle: limits -1 and 1 with
            // margin 2 become 1 and -1, so both end at 0.
            if (lo > hi) lo = hi = (lo + hi) * 0.5f;
            a[i] = std::clamp(a[i], lo, hi);
        }
    };
    const float lowX = std::min(joint.lowAngularXLimit(), joint.highAngularXLimit());
    const float highX = std::max(joint.lowAngularXLimit(), joint.highAngularXLimit());
    // At 90 degrees the X and Z turns share one line and can't be told apart, so the Y limit stops
    // short of it.
    const float y = std::min(joint.angularYLimit(), 89.0f);
    clamp(0, joint.angularXMotion(), lowX, highX);
    clamp(1, joint.angularYMotion(), -y, y);
    clamp(2, joint.angularZMotion(), -joint.angularZLimit(), joint.angularZLimit());
    // Unchanged angles return the input exactly, with no rounding from a round trip.
    if (a == measured) return fromStart;
    const glm::vec3 r = glm::radians(a);
    const glm::quat inFrame = glm::angleAxis(r.z, glm::vec3(0, 0, 1)) *
                              glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
                              glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    return frame * inFrame * glm::conjugate(frame);
}

}  // namespace lf
