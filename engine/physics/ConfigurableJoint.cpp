/*
 * Holds the settings of a joint with six degrees of freedom and passes changes on to the physics
 * world. Setters take one of two routes: the axes define the joint frame, so they call Changed and
 * the joint is rebuilt, while motions, limits and solver iterations call LimitsChanged and are
 * applied to the running joint.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/assets/Registry.h"

namespace lf {

namespace {
using CJ = ConfigurableJoint;
using Motion = ConfigurableJointMotion;
// Registers the names under which the motion values are known, for the six Motion properties
// below.
const bool kMotions = RegisterEnum<Motion>(
    "ConfigurableJointMotion",
    {{"Locked", int(Motion::Locked)}, {"Limited", int(Motion::Limited)}, {"Free", int(Motion::Free)}});
const auto kRegistration =
    Register<CJ>("ConfigurableJoint")
        .Base<Joint>()
        .Property<glm::vec3>("axis", &CJ::axis, &CJ::axis)
        .Property<glm::vec3>("secondaryAxis", &CJ::secondaryAxis, &CJ::secondaryAxis)
        .Property<Motion>("xMotion", &CJ::xMotion, &CJ::xMotion)
        .Property<Motion>("yMotion", &CJ::yMotion, &CJ::yMotion)
        .Property<Motion>("zMotion", &CJ::zMotion, &CJ::zMotion)
        .Property<Motion>("angularXMotion", &CJ::angularXMotion, &CJ::angularXMotion)
        .Property<Motion>("angularYMotion", &CJ::angularYMotion, &CJ::angularYMotion)
        .Property<Motion>("angularZMotion", &CJ::angularZMotion, &CJ::angularZMotion)
        .Property<float>("linearLimit", &CJ::linearLimit, &CJ::linearLimit)
        .Property<float>("lowAngularXLimit", &CJ::lowAngularXLimit, &CJ::lowAngularXLimit)
        .Property<float>("highAngularXLimit", &CJ::highAngularXLimit, &CJ::highAngularXLimit)
        .Property<float>("angularYLimit", &CJ::angularYLimit, &CJ::angularYLimit)
        .Property<float>("angularZLimit", &CJ::angularZLimit, &CJ::angularZLimit)
        .Property<int>("solverIterations", &CJ::solverIterations, &CJ::solverIterations);
}  // namespace

void ConfigurableJoint::axis(const glm::vec3& value) {
    axis_ = value;
    Changed();
}

void ConfigurableJoint::secondaryAxis(const glm::vec3& value) {
    secondaryAxis_ = value;
    Changed();
}

// Negative counts become 0, which selects the world's default: -3 is stored as 0, 30 stays 30.
void ConfigurableJoint::solverIterations(int value) {
    solverIterations_ = value < 0 ? 0 : value;
    LimitsChanged();
}

// All six motion setters end here. The index isn't checked and must be 0 to 5: linear X, Y, Z,
// then angular X, Y, Z.
void ConfigurableJoint::SetMotion(int index, ConfigurableJointMotion value) {
    motion_[index] = value;
    LimitsChanged();
}

void ConfigurableJoint::linearLimit(float value) {
    linearLimit_ = value;
    LimitsChanged();
}

// Low and high are reported separately, so widening [-10, 10] to [-40, 40] passes through [-40,
// 10] between the two calls.
void ConfigurableJoint::lowAngularXLimit(float value) {
    lowAngularXLimit_ = value;
    LimitsChanged();
}

void ConfigurableJoint::highAngularXLimit(float value) {
    highAngularXLimit_ = value;
    LimitsChanged();
}

void ConfigurableJoint::angularYLimit(float value) {
    angularYLimit_ = value;
    LimitsChanged();
}

void ConfigurableJoint::angularZLimit(float value) {
    angularZLimit_ = value;
    LimitsChanged();
}

}  // namespace lf
