// Continuous collision: a fast limb cannot pass through a thin blade between two steps.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/scenes/BladeTrial.h"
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

namespace lf::test {
namespace {

struct BladeCase {
    BladeApproach approach;
    float speed;
    bool box;  // the pixel figure's box limb instead of a capsule
};

// The worst of five throws spread over one fixed step, each in a fresh world.
BladeResult WorstThrow(const BladeCase& c, bool sweepEnds) {
    BladeResult worst;
    for (int k = 0; k < 5; ++k) {
        Log::SetConsole(false);
        Engine engine;
        engine.scene().System<PhysicsWorld>().sweepEnds(sweepEnds);
        BladeThrow shot{c.approach, c.speed, c.speed * 0.02f * float(k) / 5.0f, c.box};
        const BladeResult r = ThrowAtBlade(engine.scene(), shot);
        worst.pastFace = std::max(worst.pastFace, r.pastFace);
        worst.passedThrough = worst.passedThrough || r.passedThrough;
        Log::SetConsole(true);
    }
    return worst;
}

class PhysicsBlade : public ::testing::TestWithParam<BladeCase> {};

// A limb's ends sweep as well as its centre: whichever way it meets a 2 cm blade, end first,
// side first or tumbling, it stops within a centimetre of the near face. A tumbling box leads
// with its corners, which lie outside its end spheres (2.3 cm in when only those were swept).
TEST_P(PhysicsBlade, ALimbStopsWithinACentimetreOfTheFace) {
    const BladeResult r = WorstThrow(GetParam(), true);
    EXPECT_FALSE(r.passedThrough);
    EXPECT_LT(r.pastFace, 0.01f) << "meters past the face";
}

std::vector<BladeCase> AllBladeCases() {
    std::vector<BladeCase> cases;
    for (bool box : {false, true})
        for (BladeApproach a : {BladeApproach::EndOn, BladeApproach::Broadside, BladeApproach::Spinning})
            for (float speed : {5.0f, 15.0f, 25.0f}) cases.push_back({a, speed, box});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsBlade, ::testing::ValuesIn(AllBladeCases()),
                         [](const ::testing::TestParamInfo<BladeCase>& info) {
                             std::string name = BladeApproachName(info.param.approach);
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return std::string(info.param.box ? "Box_" : "Capsule_") + name + "_" +
                                    std::to_string(int(info.param.speed)) + "ms";
                         });

// With the sweep at the centre of mass alone, an end-on limb at 15 m/s gets centimetres in
// before it is stopped: the case the end sweeps are for.
TEST(PhysicsBladeCentreOnly, AnEndOnLimbGetsCentimetresPastTheFace) {
    EXPECT_GT(WorstThrow({BladeApproach::EndOn, 15.0f, false}, false).pastFace, 0.03f);
}

}  // namespace
}  // namespace lf::test
