// Kinematic bodies moved by code drive what hangs from them in step: the solver sees them where
// the step starts, moving with the velocity of the move, so the joints on them hold.

#include <cmath>
#include <string>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace lf::test {
namespace {

using Motion = ConfigurableJointMotion;

// Moves its object along a figure of eight each fixed step, as a drag handle or an animated
// root is moved.
class Waver : public Component {
public:
    glm::vec3 centre{0.0f};
    float amplitude = 0.3f;
    float hertz = 2.0f;
    void FixedUpdate() override {
        const float w = 6.2831853f * hertz * Time::fixedTime();
        transform().position(centre + amplitude * glm::vec3(std::sin(w), 0.6f * std::sin(2.0f * w), 0.0f));
    }
};

struct WaveCase {
    const char* name;
    float amplitude;  // meters
    float hertz;
};

class PhysicsKinematicDrive : public PhysicsScene, public ::testing::WithParamInterface<WaveCase> {};

// A limb hangs by a locked joint 0.3 m off the centre of a kinematic root, and the root is
// whipped around (up to 3.8 and 5.7 m/s). After every step the joint's two anchors, as the
// transforms report them, stay within a few millimetres. Solved against the root's end pose
// with the velocity of the move, the limb ran a step's motion ahead of the root (4 to 6 cm).
TEST_P(PhysicsKinematicDrive, AJointOnAMovedKinematicBodyStaysTogether) {
    const glm::vec3 centre(0.0f, 2.0f, 0.0f);
    GameObject& root = scene().CreateGameObject("Root");
    root.transform().position(centre);
    root.AddComponent<BoxCollider>().size(glm::vec3(0.2f));
    root.AddComponent<Rigidbody>().isKinematic(true);

    GameObject& limb = scene().CreateGameObject("Limb");
    limb.transform().position(centre + glm::vec3(0.3f, -0.15f, 0.0f));
    auto& capsule = limb.AddComponent<CapsuleCollider>();
    capsule.radius(0.045f);
    capsule.height(0.3f);
    limb.AddComponent<Rigidbody>().mass(0.6f);
    auto& joint = limb.AddComponent<ConfigurableJoint>();
    joint.connectedBody(root.GetComponent<Rigidbody>());
    joint.anchor(glm::vec3(0.0f, 0.15f, 0.0f));
    joint.xMotion(Motion::Locked);
    joint.yMotion(Motion::Locked);
    joint.zMotion(Motion::Locked);
    joint.angularXMotion(Motion::Locked);
    joint.angularYMotion(Motion::Locked);
    joint.angularZMotion(Motion::Locked);
    RunFixedSteps(1);  // the joint is built where the two were put
    auto& waver = root.AddComponent<Waver>();
    waver.centre = centre;
    waver.amplitude = GetParam().amplitude;
    waver.hertz = GetParam().hertz;

    float widest = 0.0f, fastest = 0.0f;
    glm::vec3 last = root.transform().position();
    for (int i = 0; i < 150; ++i) {
        RunFixedSteps(1);
        const glm::vec3 a = limb.transform().TransformPoint(joint.anchor());
        const glm::vec3 b = root.transform().TransformPoint(joint.connectedAnchor());
        widest = std::max(widest, glm::length(a - b));
        const glm::vec3 p = root.transform().TransformPoint(glm::vec3(0.3f, 0.0f, 0.0f));
        fastest = std::max(fastest, glm::length(p - last) / Time::fixedDeltaTime());
        last = p;
    }
    EXPECT_GT(fastest, 2.0f) << "m/s at the anchor: the root really moves";
    EXPECT_LT(widest, 0.005f) << "meters between the joint's anchors";
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsKinematicDrive,
                         ::testing::Values(WaveCase{"TwoHertz", 0.3f, 2.0f},
                                           WaveCase{"ThreeHertz", 0.3f, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lf::test
