#pragma once

#include "engine/physics/Joint.h"

namespace lf {

/// How a ConfigurableJoint treats one degree of freedom.
enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };

/// A joint with six degrees of freedom, each locked, limited or free, in the joint frame: X along
/// `axis`, Y along `secondaryAxis` (made perpendicular), Z their cross product. Angles are the
/// rotation of this body relative to the connected body, zero at the pose the joint started in.
/// Changing a motion or a limit takes effect at once; setting all six free lets the part go.
class ConfigurableJoint : public Joint {
public:
    /// Primary axis of the joint frame in this object's local space; default (1, 0, 0).
    const glm::vec3& axis() const { return axis_; }
    void axis(const glm::vec3& value);
    /// Secondary axis in local space; default (0, 1, 0).
    const glm::vec3& secondaryAxis() const { return secondaryAxis_; }
    void secondaryAxis(const glm::vec3& value);

    /// Motion along each axis of the joint frame; default Free.
    ConfigurableJointMotion xMotion() const { return motion_[0]; }
    void xMotion(ConfigurableJointMotion value) { SetMotion(0, value); }
    ConfigurableJointMotion yMotion() const { return motion_[1]; }
    void yMotion(ConfigurableJointMotion value) { SetMotion(1, value); }
    ConfigurableJointMotion zMotion() const { return motion_[2]; }
    void zMotion(ConfigurableJointMotion value) { SetMotion(2, value); }
    /// Rotation about each axis of the joint frame; default Free.
    ConfigurableJointMotion angularXMotion() const { return motion_[3]; }
    void angularXMotion(ConfigurableJointMotion value) { SetMotion(3, value); }
    ConfigurableJointMotion angularYMotion() const { return motion_[4]; }
    void angularYMotion(ConfigurableJointMotion value) { SetMotion(4, value); }
    ConfigurableJointMotion angularZMotion() const { return motion_[5]; }
    void angularZMotion(ConfigurableJointMotion value) { SetMotion(5, value); }

    /// Limited linear axes move within [-linearLimit, linearLimit] (meters); default 0.
    float linearLimit() const { return linearLimit_; }
    void linearLimit(float value);
    /// Limited rotation about X stays within [low, high] (degrees); defaults 0.
    float lowAngularXLimit() const { return lowAngularXLimit_; }
    void lowAngularXLimit(float value);
    float highAngularXLimit() const { return highAngularXLimit_; }
    void highAngularXLimit(float value);
    /// Limited rotation about Y stays within [-limit, limit] (degrees, at most 89); default 0.
    float angularYLimit() const { return angularYLimit_; }
    void angularYLimit(float value);
    /// Limited rotation about Z stays within [-limit, limit] (degrees); default 0.
    float angularZLimit() const { return angularZLimit_; }
    void angularZLimit(float value);

    /// Solver iterations for this joint; 0 (the default) uses the world's 10. A chain of light
    /// limbs whipped around keeps its limits better with more (the characters use 30), at the
    /// cost of solver time for this joint only.
    int solverIterations() const { return solverIterations_; }
    void solverIterations(int value);

    /// Motion of degree of freedom `index` (0-2 linear X Y Z, 3-5 angular X Y Z).
    ConfigurableJointMotion motion(int index) const { return motion_[index]; }

private:
    void SetMotion(int index, ConfigurableJointMotion value);
    glm::vec3 axis_{1.0f, 0.0f, 0.0f};
    glm::vec3 secondaryAxis_{0.0f, 1.0f, 0.0f};
    ConfigurableJointMotion motion_[6] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                          ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                          ConfigurableJointMotion::Free, ConfigurableJointMotion::Free};
    float linearLimit_ = 0.0f;
    float lowAngularXLimit_ = 0.0f;
    float highAngularXLimit_ = 0.0f;
    float angularYLimit_ = 0.0f;
    float angularZLimit_ = 0.0f;
    int solverIterations_ = 0;
};

}  // namespace lf
