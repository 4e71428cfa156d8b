#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lf {

class ConfigurableJoint;

/// The angles (degrees) a ConfigurableJoint limits for a rotation of its body from the pose the
/// joint started in (`fromStart`, in the body's own axes): the rotation written in the joint's
/// frame (X along `axis`, Y along the secondary axis) as Rz(z) * Ry(y) * Rx(x), right-handed,
/// which is how the physics layer measures the angles it limits.
glm::vec3 JointAngles(const ConfigurableJoint& joint, const glm::quat& fromStart);
/// The same with the joint's frame (JointFrame) at hand.
glm::vec3 JointAngles(const glm::quat& frame, const glm::quat& fromStart);
/// The joint's frame in its body's axes: X along `axis`, Y along the secondary axis made
/// perpendicular, Z = X x Y.
glm::quat JointFrame(const ConfigurableJoint& joint);

/// `fromStart` with each limited angle brought inside the joint's limits less `margin` degrees
/// (locked angles to 0); free angles are kept.
glm::quat ClampToLimits(const ConfigurableJoint& joint, const glm::quat& fromStart, float margin = 0.0f);
/// The same with the joint's frame at hand; returns `fromStart` itself when it is inside.
glm::quat ClampToLimits(const ConfigurableJoint& joint, const glm::quat& frame, const glm::quat& fromStart,
                        float margin);

}  // namespace lf
