// Joints: breaking on the magnitude of the carried force, letting a part go by freeing all six
// motions, and a spring joint on a handle moved by code.

#include <ostream>
#include <string>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/scenes/Ragdoll.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace lf::test {
namespace {

using Motion = ConfigurableJointMotion;

void SetAllMotions(ConfigurableJoint& j, Motion m) {
    j.xMotion(m);
    j.yMotion(m);
    j.zMotion(m);
    j.angularXMotion(m);
    j.angularYMotion(m);
    j.angularZMotion(m);
}

struct PullCase {
    const char* name;
    glm::vec3 direction;  // of the pull
    glm::vec3 anchor;     // joint point relative to the ball's centre (a lever arm when not 0)
    float factor;         // pull / break force
};

void PrintTo(const PullCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsJointBreak : public PhysicsScene, public ::testing::WithParamInterface<PullCase> {};

// A weightless ball held to the world by a locked joint with a 100 N break force and pulled by a
// constant force. Just below the break force the joint holds whatever the direction; just above
// it breaks, also on a diagonal pull whose share on each axis is far below 100 N (Bullet's own
// per-row threshold would hold there up to 141 N), and its component is gone.
TEST_P(PhysicsJointBreak, BreaksJustAboveTheBreakForceAndHoldsJustBelow) {
    const PullCase c = GetParam();
    const float breakForce = 100.0f;
    const glm::vec3 start(0.0f, 2.0f, 0.0f);
    GameObject& ball = Ball("Ball", start, 0.2f, 1.0f);
    ball.GetComponent<Rigidbody>()->useGravity(false);
    auto& joint = ball.AddComponent<ConfigurableJoint>();
    SetAllMotions(joint, Motion::Locked);
    joint.anchor(c.anchor);
    joint.breakForce(breakForce);
    ball.AddComponent<ConstantForce>().force(glm::normalize(c.direction) * (c.factor * breakForce));
    auto& log = ball.AddComponent<EventLog>();

    RunFixedSteps(50);

    const float pull = c.factor * breakForce;
    if (c.factor < 1.0f) {
        EXPECT_EQ(log.Count("jointBreak"), 0);
        ASSERT_EQ(ball.GetComponent<ConfigurableJoint>(), &joint);
        EXPECT_NEAR(glm::length(joint.currentForce()), pull, 0.005f * pull);
        EXPECT_LT(glm::length(ball.transform().position() - start), 1e-3f);
    } else {
        ASSERT_EQ(log.Count("jointBreak"), 1);
        EXPECT_NEAR(log.First("jointBreak")->force, pull, 0.005f * pull);
        EXPECT_EQ(log.First("jointBreak")->step, 1) << "it carries the full pull on the first step";
        EXPECT_EQ(ball.GetComponent<ConfigurableJoint>(), nullptr);
        EXPECT_GT(glm::dot(ball.transform().position() - start, glm::normalize(c.direction)), 0.5f)
            << "the ball is free";
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsJointBreak,
                         ::testing::Values(PullCase{"AxialBelow", {1, 0, 0}, {0, 0, 0}, 0.98f},
                                           PullCase{"AxialAbove", {1, 0, 0}, {0, 0, 0}, 1.02f},
                                           PullCase{"DiagonalBelow", {1, 1, 0}, {0, 0, 0}, 0.98f},
                                           PullCase{"DiagonalAbove", {1, 1, 0}, {0, 0, 0}, 1.02f},
                                           PullCase{"SpaceDiagonalAbove", {1, -1, 1}, {0, 0, 0}, 1.02f},
                                           PullCase{"LeverBelow", {1, 0, 0}, {0, 0.1f, 0}, 0.98f},
                                           PullCase{"LeverAbove", {1, 0, 0}, {0, 0.1f, 0}, 1.02f}),
                         [](const ::testing::TestParamInfo<PullCase>& info) {
                             return std::string(info.param.name);
                         });

class PhysicsJoints : public PhysicsScene {};

// A forearm hangs from a kinematic torso by a joint with locked position and limited rotation.
// Setting all six motions free while it runs lets it fall away; the joint itself stays.
TEST_F(PhysicsJoints, SixFreeMotionsLetThePartFallAway) {
    GameObject& torso = StaticBox("Torso", glm::vec3(0.0f, 3.0f, 0.0f), glm::vec3(0.4f));
    torso.AddComponent<Rigidbody>().isKinematic(true);
    const RagdollPartDesc& arm = HumanRagdoll().parts[4];  // a lower arm
    GameObject& limb = scene().CreateGameObject("Limb");
    limb.transform().position(glm::vec3(0.0f, 2.8f, 0.0f));  // its pivot at the torso's underside
    auto& capsule = limb.AddComponent<CapsuleCollider>();
    capsule.radius(arm.shape.radius);
    capsule.height(arm.shape.height);
    capsule.direction(1);
    capsule.center(glm::vec3(0.0f, -arm.shape.height / 2, 0.0f));
    limb.AddComponent<Rigidbody>().mass(arm.mass);
    auto& joint = limb.AddComponent<ConfigurableJoint>();
    joint.connectedBody(torso.GetComponent<Rigidbody>());
    SetAllMotions(joint, Motion::Locked);
    joint.angularXMotion(Motion::Limited);
    joint.angularZMotion(Motion::Limited);
    joint.lowAngularXLimit(-30.0f);
    joint.highAngularXLimit(30.0f);
    joint.angularZLimit(45.0f);
    limb.GetComponent<Rigidbody>()->angularVelocity(glm::vec3(0.0f, 0.0f, 4.0f));

    engine.Advance(1.0);
    EXPECT_LT(glm::length(limb.transform().position() - glm::vec3(0.0f, 2.8f, 0.0f)), 0.01f)
        << "held at its pivot";

    SetAllMotions(joint, Motion::Free);
    engine.Advance(1.0);

    EXPECT_EQ(limb.GetComponent<ConfigurableJoint>(), &joint) << "freed, not broken";
    EXPECT_LT(limb.transform().position().y, 2.8f - 4.0f) << "a second of free fall drops 4.9 m";
}

// Moves its object along X at 3 m/s for a second, from code, every frame.
class Mover : public Component {
public:
    void Update() override {
        if (Time::time() > 1.0f) return;
        transform().position(glm::vec3(3.0f * Time::time(), 2.0f, 0.0f));
    }
};

// A spring joint on a handle with no Rigidbody (it gets a kinematic one) drags a ball hanging
// under gravity. Once the handle stops, the spring has pulled the ball back to within its max
// distance (give or take the stretch its weight needs, m * g / k = 0.5 mm).
TEST_F(PhysicsJoints, SpringJointOnAMovedHandlePullsItsBodyWithinMaxDistance) {
    GameObject& ball = Ball("Ball", glm::vec3(0.0f, 1.6f, 0.0f), 0.1f, 1.0f);
    GameObject& handle = scene().CreateGameObject("Handle");
    handle.transform().position(glm::vec3(0.0f, 2.0f, 0.0f));
    auto& spring = handle.AddComponent<SpringJoint>();
    spring.autoConfigureConnectedAnchor(false);
    spring.connectedAnchor(glm::vec3(0.0f));
    spring.connectedBody(ball.GetComponent<Rigidbody>());
    spring.spring(20000.0f);
    spring.damper(200.0f);
    spring.maxDistance(0.5f);
    handle.AddComponent<Mover>();
    ASSERT_NE(handle.GetComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(handle.GetComponent<Rigidbody>()->isKinematic());

    engine.Advance(3.0);

    glm::vec3 h = handle.transform().position();
    glm::vec3 b = ball.transform().position();
    EXPECT_NEAR(h.x, 3.0f, 1e-4f);
    EXPECT_LE(glm::length(h - b), 0.5f + 0.002f);
    EXPECT_GT(b.x, 2.5f) << "the ball came along";
}

}  // namespace
}  // namespace lf::test
