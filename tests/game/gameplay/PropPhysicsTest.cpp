// Level props as physics sees them: a fan gives every body the same force along its own up axis
// (so a light body goes faster than a heavy one), and a resetting prop comes back at rest, spin
// included.
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/gameplay/Fan.h"
#include "game/gameplay/LoopReset.h"
#include "tests/game/gameplay/GameplayScene.h"

namespace gameplaytest {
namespace {

class PropPhysics : public GameplayScene {
protected:
    void SetUp() override { Boot("Fixtures/Levels/PropFixture"); }
    lf::GameObject& Object(const std::string& name) {
        lf::GameObject* o = h().scene().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
};

TEST_F(PropPhysics, TheFanPushesWithOneForceSoEachBodysSpeedGainGoesWithOneOverItsMass) {
    lf::GameObject& fan = Object("FanWind");
    const glm::vec3 force = fan.GetComponent<Fan>()->fanForce * fan.transform().up();
    ASSERT_GT(std::abs(force.x), 1.0f) << "the fixture's fan is tilted, so its up axis is not the world's";
    struct Body {
        const char* name;
        float mass;
        glm::vec3 v0{0.0f};
    };
    Body bodies[] = {{"Light", 0.5f}, {"Heavy", 4.0f}};
    for (Body& b : bodies) {
        auto* rb = Object(b.name).GetComponent<lf::Rigidbody>();
        ASSERT_FLOAT_EQ(rb->mass(), b.mass);
        b.v0 = rb->velocity();
    }
    const float t0 = lf::Time::fixedTime();
    h().StepSeconds(0.3);
    const float pushed = lf::Time::fixedTime() - t0;  // seconds of physics steps in between
    for (const Body& b : bodies) {
        SCOPED_TRACE(b.name);
        glm::vec3 gain = Object(b.name).GetComponent<lf::Rigidbody>()->velocity() - b.v0;
        glm::vec3 expected = force * pushed / b.mass;
        // Within one physics step's push of the expected speed gain.
        EXPECT_LT(glm::length(gain - expected), glm::length(force) * 0.021f / b.mass)
            << "gain (" << gain.x << ", " << gain.y << ", " << gain.z << "), expected (" << expected.x << ", "
            << expected.y << ", " << expected.z << ")";
    }
}

TEST_F(PropPhysics, AResettingPropComesBackToItsPoseWithNeitherSpeedNorSpin) {
    lf::GameObject& wheel = Object("Wheel");  // resets every 2 s, set up about 0.1 s before the test starts
    auto& body = *wheel.GetComponent<lf::Rigidbody>();
    const glm::vec3 home = wheel.transform().position();
    const glm::quat pose = wheel.transform().rotation();
    ASSERT_FLOAT_EQ(wheel.GetComponent<LoopReset>()->duration, 2.0f);
    struct Kick {
        const char* name;
        glm::vec3 velocity, spin;
    };
    const Kick kicks[] = {
        {"spun in place", {0, 0, 0}, {0, 0, 6}},
        {"pushed", {0.4f, 0.3f, 0}, {0, 0, 0}},
        {"pushed and spun", {-0.3f, 0.2f, 0}, {2, 3, 0}},
    };
    for (const Kick& k : kicks) {
        SCOPED_TRACE(k.name);
        body.velocity(k.velocity);
        body.angularVelocity(k.spin);
        h().StepSeconds(1.0);  // before the next reset: moving
        EXPECT_TRUE(glm::length(wheel.transform().position() - home) > 0.1f ||
                    std::abs(glm::dot(wheel.transform().rotation(), pose)) < 0.99f);
        h().StepSeconds(1.0);  // the reset came about 0.1 s ago
        EXPECT_LT(glm::length(wheel.transform().position() - home), 1e-4f);
        EXPECT_GT(std::abs(glm::dot(wheel.transform().rotation(), pose)), 1.0f - 1e-6f);
        EXPECT_LT(glm::length(body.velocity()), 1e-4f);
        EXPECT_LT(glm::length(body.angularVelocity()), 1e-4f) << "the prop still spins after its reset";
    }
}

}  // namespace
}  // namespace gameplaytest
