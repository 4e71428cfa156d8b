#pragma once

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/detail/Bullet.h"

namespace lf::detail {

/// Rotation of a joint frame in a body's local axes: X along `axis`, Y along `secondary` made
/// perpendicular, Z = X x Y.
glm::quat JointBasis(const glm::vec3& axis, const glm::vec3& secondary);

/// Limits of a ConfigurableJoint's six degrees of freedom (0-2 linear, 3-5 angular) on a Bullet
/// 6-DOF constraint. Linear limits in meters, angles in degrees.
struct JointLimits {
    ConfigurableJointMotion motion[6];
    float linearLimit = 0.0f;
    float lowAngularX = 0.0f;
    float highAngularX = 0.0f;
    float angularY = 0.0f;
    float angularZ = 0.0f;
};
void SetJointLimits(btGeneric6DofSpring2Constraint& c, const JointLimits& limits);

}  // namespace lf::detail
