// Continuous collision: a fast limb cannot pass through a thin blade between two steps.

#include <cmath>
#include <string>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/scenes/Ragdoll.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace lf::test {
namespace {

class PhysicsContinuous : public PhysicsScene, public ::testing::WithParamInterface<float> {};

// A forearm flung sideways at 15 m/s covers 30 cm a step, three times its own thickness plus
// the 2 cm blade, so a discrete step would skip the blade. Whatever the distance it starts at
// (the table covers a whole step), it must hit the blade, stop on this side of it, and report
// the whole hit, m * 15 m/s, with the contact start.
TEST_P(PhysicsContinuous, LimbFlungAt15MetresPerSecondHitsA2cmBlade) {
    const float speed = 15.0f;
    GameObject& blade = StaticBox("Blade", glm::vec3(1.0f, 1.0f, 0.0f), glm::vec3(0.02f, 1.0f, 1.0f));
    auto& bladeLog = blade.AddComponent<EventLog>();
    const RagdollPartDesc& arm = HumanRagdoll().parts[4];  // a lower arm
    GameObject& limb = scene().CreateGameObject("Limb");
    limb.transform().position(glm::vec3(-0.3f + GetParam(), 1.0f, 0.0f));
    auto& capsule = limb.AddComponent<CapsuleCollider>();
    capsule.radius(arm.shape.radius);
    capsule.height(arm.shape.height);
    capsule.direction(1);  // upright: it meets the blade broadside
    auto& rb = limb.AddComponent<Rigidbody>();
    rb.mass(arm.mass);
    rb.useGravity(false);
    rb.velocity(glm::vec3(speed, 0.0f, 0.0f));
    auto& limbLog = limb.AddComponent<EventLog>();

    RunFixedSteps(25);

    ASSERT_EQ(bladeLog.Count("enter"), 1);
    ASSERT_EQ(limbLog.Count("enter"), 1);
    EXPECT_EQ(limbLog.First("enter")->other, "Blade");
    EXPECT_LT(limb.transform().position().x, 1.0f - 0.01f) << "still on the near side";
    EXPECT_NEAR(-limbLog.First("enter")->impulse.x, arm.mass * speed, 0.02f * arm.mass * speed);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsContinuous, ::testing::Values(0.0f, 0.06f, 0.12f, 0.18f, 0.24f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return "Shifted" + std::to_string(int(std::lround(info.param * 100))) + "cm";
                         });

}  // namespace
}  // namespace lf::test
