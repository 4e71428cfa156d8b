// Contact and trigger events: the first-contact impulse, one contact start per touch, and
// trigger-stay on every fixed step.

#include <cmath>
#include <ostream>
#include <string>

#include "engine/physics/scenes/Ragdoll.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace lf::test {
namespace {

struct DropCase {
    const char* name;
    float mass;   // kg
    float speed;  // m/s downwards when released
    float gap;    // m between the body and the floor when released
    bool ball;    // a 0.5 m ball instead of a 0.5 m box
};

void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsFirstContact : public PhysicsScene, public ::testing::WithParamInterface<DropCase> {};

// A box or ball released above a box floor. The impulse reported with the contact start must be
// the momentum the floor took out of the body: m * (|v| + g * dt) when the contact is found on
// one step (v: the velocity when that step began). A ball released within Bullet's contact
// threshold (the 1.2 cm case) is stopped by the solver one step before it touches, and that
// step's impulse belongs to the same hit. The expectation is worked out from the body's own
// velocities, so it covers both: the floor's impulse over the steps it pushed is the change of
// momentum plus the gravity of those steps. Tolerance 0.1%.
TEST_P(PhysicsFirstContact, ImpulseOfContactStartIsTheMomentumStopped) {
    const DropCase c = GetParam();
    const float size = 0.5f, g = 9.81f, dt = Time::fixedDeltaTime();
    BuildBoxFloor(scene());
    GameObject& box = scene().CreateGameObject("Body");
    box.transform().position(glm::vec3(0.0f, size / 2 + c.gap, 0.0f));
    if (c.ball)
        box.AddComponent<SphereCollider>().radius(size / 2);
    else
        box.AddComponent<BoxCollider>().size(glm::vec3(size));
    auto& rb = box.AddComponent<Rigidbody>();
    rb.mass(c.mass);
    rb.velocity(glm::vec3(0.0f, -c.speed, 0.0f));
    auto& log = box.AddComponent<EventLog>();

    RunFixedSteps(50);

    ASSERT_EQ(log.Count("enter"), 1) << "one touch, one contact start";
    const EventLog::Entry& hit = *log.First("enter");
    EXPECT_EQ(hit.other, "Floor");
    const auto& v = log.stepVelocities;
    const size_t last = size_t(hit.step - 1);  // the step the contact started in
    ASSERT_LT(last + 1, v.size());
    size_t first = 0;  // the first step the floor pushed in: free fall ends there
    while (first < last && std::abs(v[first + 1].y - v[first].y + g * dt) < 1e-4f) ++first;
    const float pushed = float(last + 1 - first);
    const float expected = c.mass * (v[last + 1].y - v[first].y + g * dt * pushed);
    if (pushed == 1.0f) {
        EXPECT_NEAR(expected, c.mass * (std::abs(hit.velocityBeforeStep.y) + g * dt), 1e-3f * expected);
    }
    EXPECT_NEAR(hit.impulse.y, expected, 1e-3f * expected);
    EXPECT_LT(glm::length(glm::vec2(hit.impulse.x, hit.impulse.z)), 1e-3f * expected)
        << "a straight drop has no friction";
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsFirstContact,
                         ::testing::Values(DropCase{"Box500g1ms", 0.5f, 1.0f, 0.05f, false},
                                           DropCase{"Box500g8ms", 0.5f, 8.0f, 0.05f, false},
                                           DropCase{"Box2kg3ms", 2.0f, 3.0f, 0.05f, false},
                                           DropCase{"Box10kg1ms", 10.0f, 1.0f, 0.05f, false},
                                           DropCase{"Box10kg6ms", 10.0f, 6.0f, 0.05f, false},
                                           DropCase{"Box70kg4ms", 70.0f, 4.0f, 0.05f, false},
                                           DropCase{"Box70kg10ms", 70.0f, 10.0f, 0.05f, false},
                                           DropCase{"Ball2kg3ms", 2.0f, 3.0f, 0.05f, true},
                                           DropCase{"Ball70kg10ms", 70.0f, 10.0f, 0.05f, true},
                                           DropCase{"Ball2kgSlowAndClose", 2.0f, 0.3f, 0.012f, true},
                                           DropCase{"Ball10kgSlowAndClose", 10.0f, 0.5f, 0.012f, true},
                                           DropCase{"Ball10kg2msFrom3cm", 10.0f, 2.0f, 0.03f, true}),
                         [](const ::testing::TestParamInfo<DropCase>& info) {
                             return std::string(info.param.name);
                         });

class PhysicsContacts : public PhysicsScene {};

// A box lands, rests for two seconds (a hundred steps of touching), is lifted off and lands
// again: two contact starts and one contact end, on both objects.
TEST_F(PhysicsContacts, ContactStartFiresOncePerTouchNotEveryStep) {
    GameObject& floor = BuildBoxFloor(scene());
    auto& floorLog = floor.AddComponent<EventLog>();
    GameObject& box = scene().CreateGameObject("Box");
    box.transform().position(glm::vec3(0.0f, 0.4f, 0.0f));
    box.AddComponent<BoxCollider>().size(glm::vec3(0.5f));
    box.AddComponent<Rigidbody>().mass(3.0f);
    auto& log = box.AddComponent<EventLog>();

    RunFixedSteps(100);
    EXPECT_EQ(log.Count("enter"), 1);
    EXPECT_EQ(log.Count("exit"), 0);
    EXPECT_EQ(floorLog.Count("enter"), 1);
    EXPECT_EQ(floorLog.First("enter")->other, "Box");

    box.transform().position(glm::vec3(0.0f, 1.0f, 0.0f));  // lift it off
    RunFixedSteps(5);
    EXPECT_EQ(log.Count("exit"), 1);
    EXPECT_EQ(floorLog.Count("exit"), 1);

    RunFixedSteps(100);
    EXPECT_EQ(log.Count("enter"), 2);
    EXPECT_EQ(floorLog.Count("enter"), 2);
    EXPECT_EQ(log.Count("exit"), 1);
}

// A ball held inside a static trigger: trigger-enter once, trigger-stay on every fixed step it is
// inside, on the components of both objects, and trigger-exit once when it is moved out.
TEST_F(PhysicsContacts, TriggerStayFiresEveryFixedStep) {
    GameObject& zone = StaticBox("Zone", glm::vec3(0.0f), glm::vec3(2.0f));
    zone.GetComponent<BoxCollider>()->isTrigger(true);
    auto& zoneLog = zone.AddComponent<EventLog>();
    GameObject& ball = Ball("Ball", glm::vec3(0.0f, 0.2f, 0.0f), 0.25f, 1.0f);
    ball.GetComponent<Rigidbody>()->useGravity(false);
    auto& ballLog = ball.AddComponent<EventLog>();

    RunFixedSteps(40);
    EXPECT_EQ(zoneLog.Count("triggerEnter"), 1);
    EXPECT_EQ(ballLog.Count("triggerEnter"), 1);
    EXPECT_EQ(zoneLog.Count("triggerStay"), 40);
    EXPECT_EQ(ballLog.Count("triggerStay"), 40);
    EXPECT_EQ(zoneLog.First("triggerStay")->other, "Ball");
    EXPECT_EQ(ballLog.First("triggerStay")->other, "Zone");
    for (int step = 1; step <= 40; ++step) {
        int stays = 0;
        for (auto& e : zoneLog.entries) stays += e.kind == "triggerStay" && e.step == step;
        ASSERT_EQ(stays, 1) << "step " << step;
    }
    EXPECT_EQ(ballLog.Count("enter"), 0) << "a trigger never collides";

    ball.transform().position(glm::vec3(5.0f, 0.0f, 0.0f));
    RunFixedSteps(10);
    EXPECT_EQ(zoneLog.Count("triggerExit"), 1);
    EXPECT_EQ(ballLog.Count("triggerExit"), 1);
    EXPECT_EQ(zoneLog.Count("triggerStay"), 40);
}

}  // namespace
}  // namespace lf::test
