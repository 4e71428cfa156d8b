// The world as a whole: the same run twice gives bit-identical results, and a non-finite body is
// reset without spreading to the others.

#include <cmath>
#include <cstring>

#include "engine/physics/scenes/Ragdoll.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace lf::test {
namespace {

// Four ragdolls tumbling onto a floor for three seconds, then the pose of every body.
std::vector<float> RunRagdolls() {
    Engine engine;
    auto ragdolls = BuildRagdollScene(engine.scene(), 4);
    engine.Advance(3.0);
    std::vector<float> out;
    for (auto& r : ragdolls)
        for (Rigidbody* rb : r.bodies) {
            glm::vec3 p = rb->transform().position();
            glm::quat q = rb->transform().rotation();
            out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
    return out;
}

TEST(PhysicsWorld, TheSameRunTwiceGivesBitIdenticalPositions) {
    Log::SetConsole(false);
    std::vector<float> first = RunRagdolls();
    std::vector<float> second = RunRagdolls();
    Log::SetConsole(true);
    ASSERT_EQ(first.size(), 4u * 11u * 7u);
    ASSERT_EQ(second.size(), first.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // The run did something: every ragdoll fell from its starting height onto the floor.
    for (int r = 0; r < 4; ++r) EXPECT_LT(first[size_t(r) * 77 + 1], 0.5f) << "pelvis of ragdoll " << r;
}

class PhysicsGuard : public PhysicsScene {};

// A ragdoll lies on the floor; its forearm's velocity is set to NaN. The forearm is put back to
// rest where it was, the line is logged once (also when it happens again), and no other part
// ever sees a non-finite value.
TEST_F(PhysicsGuard, NanVelocityIsResetAndLoggedNotPropagated) {
    BuildBoxFloor(scene());
    Ragdoll ragdoll = BuildRagdoll(scene(), glm::vec3(0.0f, -0.85f, 0.0f),
                                   glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    engine.Advance(2.0);
    Rigidbody& arm = *ragdoll.bodies[4];
    const glm::vec3 before = arm.position();
    Log::Capture log;

    arm.velocity(glm::vec3(NAN, 0.0f, 0.0f));
    RunFixedSteps(1);
    EXPECT_LT(glm::length(arm.position() - before), 0.01f);
    EXPECT_LT(glm::length(arm.velocity()), 0.5f);
    EXPECT_EQ(log.CountContaining("non-finite"), 1);
    EXPECT_EQ(log.CountContaining("LowerArmL"), 1);

    RunFixedSteps(50);
    arm.AddForce(glm::vec3(0.0f, INFINITY, 0.0f));
    RunFixedSteps(50);
    EXPECT_EQ(log.CountContaining("non-finite"), 1) << "logged once";
    for (Rigidbody* rb : ragdoll.bodies) {
        glm::vec3 p = rb->position(), v = rb->velocity();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << rb->name();
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << rb->name();
        EXPECT_TRUE(std::isfinite(rb->transform().position().y)) << rb->name();
    }
    EXPECT_LT(glm::length(arm.position() - before), 0.05f) << "the arm still lies where it was";
}

}  // namespace
}  // namespace lf::test
