// Angular limits of a ConfigurableJoint measured with the right-hand rule, like every rotation
// in the engine, and the inertia a Rigidbody reports.
#include <cmath>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace lf::test {
namespace {

struct LimitCase {
    const char* name;
    float start;  // degrees about the joint's axis, right-hand rule
    float low, high;  // where the angle must end up
};

class PhysicsJointLimit : public PhysicsScene, public ::testing::WithParamInterface<LimitCase> {
protected:
    PhysicsJointLimit() { Physics::gravity(glm::vec3(0.0f)); }
    ~PhysicsJointLimit() override { Physics::gravity({0.0f, -9.81f, 0.0f}); }
};

// An elbow-like hinge limited to [-5, 130] about X: a part turned +12 or +125 degrees about the
// axis is inside and stays; one at -12 or +150 is pushed back inside. With the range mirrored,
// +12 would be pushed out and -12 kept.
TEST_P(PhysicsJointLimit, AsymmetricXRangeHoldsTurnsAboutTheAxis) {
    const LimitCase& k = GetParam();
    GameObject& base = scene().CreateGameObject("Base");
    base.AddComponent<Rigidbody>().mass(1000.0f);
    base.AddComponent<BoxCollider>().size(glm::vec3(0.2f));
    GameObject& arm = scene().CreateGameObject("Arm", &base.transform());
    arm.transform().localPosition({0.0f, -0.3f, 0.0f});
    auto& rb = arm.AddComponent<Rigidbody>();
    rb.angularDrag(5.0f);
    arm.AddComponent<BoxCollider>().size({0.05f, 0.2f, 0.05f});
    auto& j = arm.AddComponent<ConfigurableJoint>();
    j.connectedBody(base.GetComponent<Rigidbody>());
    j.axis({0.0f, 0.0f, 1.0f});
    j.xMotion(ConfigurableJointMotion::Locked);
    j.yMotion(ConfigurableJointMotion::Locked);
    j.zMotion(ConfigurableJointMotion::Locked);
    j.angularXMotion(ConfigurableJointMotion::Limited);
    j.angularYMotion(ConfigurableJointMotion::Locked);
    j.angularZMotion(ConfigurableJointMotion::Locked);
    j.lowAngularXLimit(-5.0f);
    j.highAngularXLimit(130.0f);
    RunFixedSteps(1);  // the joint starts at rest
    arm.transform().localRotation(glm::angleAxis(glm::radians(k.start), glm::vec3(0.0f, 0.0f, 1.0f)));
    RunFixedSteps(50);
    const glm::quat rel = glm::inverse(base.transform().rotation()) * arm.transform().rotation();
    const float angle = glm::degrees(2.0f * std::atan2(rel.z, rel.w));
    EXPECT_GE(angle, k.low);
    EXPECT_LE(angle, k.high);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsJointLimit,
                         ::testing::Values(LimitCase{"InsideNearZero", 12.0f, 11.5f, 12.5f},
                                           LimitCase{"InsideNearHigh", 125.0f, 124.5f, 125.5f},
                                           LimitCase{"BelowLow", -12.0f, -6.0f, 130.0f},
                                           LimitCase{"AboveHigh", 150.0f, -5.0f, 131.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PhysicsScene, RigidbodyReportsTheInertiaOfItsShape) {
    GameObject& box = scene().CreateGameObject("Box");
    box.AddComponent<BoxCollider>().size({0.2f, 0.4f, 0.6f});
    auto& rb = box.AddComponent<Rigidbody>();
    rb.mass(3.0f);
    scene().System<PhysicsWorld>().SyncTransforms();
    // A solid box: I_x = m (b² + c²) / 12 and so on.
    const glm::vec3 i = rb.inertiaTensor();
    EXPECT_NEAR(i.x, 3.0f * (0.16f + 0.36f) / 12.0f, 1e-4f);
    EXPECT_NEAR(i.y, 3.0f * (0.04f + 0.36f) / 12.0f, 1e-4f);
    EXPECT_NEAR(i.z, 3.0f * (0.04f + 0.16f) / 12.0f, 1e-4f);
    rb.isKinematic(true);
    EXPECT_EQ(rb.inertiaTensor(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace lf::test
