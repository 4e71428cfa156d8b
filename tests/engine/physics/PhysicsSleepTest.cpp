// Sleeping bodies and the centre of mass: a body at rest falls asleep after two seconds below its
// threshold, code can put it to sleep and wake it, and a push wakes it; the centre of mass is the
// volume-weighted centre of the solid colliders.

#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsTestKit.h"

namespace lf::test {
namespace {

class PhysicsSleep : public PhysicsScene {
protected:
    /// A 0.5 m box resting on a floor (landed and settled for half a second).
    Rigidbody& RestingBox() {
        StaticBox("Floor", {0.0f, -0.5f, 0.0f}, {4.0f, 1.0f, 4.0f});
        GameObject& box = scene().CreateGameObject("Box");
        box.transform().position({0.0f, 0.26f, 0.0f});
        box.AddComponent<BoxCollider>().size(glm::vec3(0.5f));
        Rigidbody& rb = box.AddComponent<Rigidbody>();
        RunFixedSteps(25);
        return rb;
    }
};

// Bullet counts the two seconds from when the body came to rest, which is within the first
// half second here: asleep by 2.5 s of rest, never before 1.5 s.
TEST_F(PhysicsSleep, ARestingBodySleepsAfterTwoSecondsBelowItsThreshold) {
    struct Case {
        const char* name;
        float threshold;  // J/kg
        float seconds;    // rest after the first half second
        bool asleep;
    };
    const Case cases[] = {
        {"rested 1 s", 0.005f, 1.0f, false},
        {"rested 2.5 s", 0.005f, 2.5f, true},
        {"threshold 0 never sleeps", 0.0f, 4.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody& rb = RestingBox();
        rb.sleepThreshold(c.threshold);
        EXPECT_FALSE(rb.IsSleeping());
        RunFixedSteps(int(c.seconds / Time::fixedDeltaTime() + 0.5f));
        EXPECT_EQ(rb.IsSleeping(), c.asleep);
        Object::DestroyImmediate(&rb.gameObject());
        Object::DestroyImmediate(scene().Find("Floor"));
    }
}

// Each row acts on a body that rests awake (or, with `sleepFirst`, one put to sleep), then runs
// one fixed step.
TEST_F(PhysicsSleep, SleepStopsTheBodyAndWakeUpOrAPushWakesIt) {
    enum class Act { Nothing, Sleep, WakeUp, Push, SetVelocity };
    struct Case {
        const char* name;
        bool sleepFirst;
        Act act;
        bool asleep;  // after the step
        bool moving;
    };
    const Case cases[] = {
        {"Sleep", false, Act::Sleep, true, false},
        {"asleep, left alone", true, Act::Nothing, true, false},
        {"asleep, woken", true, Act::WakeUp, false, false},
        {"asleep, pushed", true, Act::Push, false, true},
        {"asleep, given a velocity", true, Act::SetVelocity, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody& rb = RestingBox();
        rb.velocity({0.3f, 0.0f, 0.0f});  // sliding: Sleep must stop it
        if (c.sleepFirst) rb.Sleep();
        switch (c.act) {
            case Act::Nothing:
                break;
            case Act::Sleep:
                rb.Sleep();
                break;
            case Act::WakeUp:
                rb.WakeUp();
                break;
            case Act::Push:
                rb.AddForce({2.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
                break;
            case Act::SetVelocity:
                rb.velocity({2.0f, 0.0f, 0.0f});
                break;
        }
        const float x = rb.transform().position().x;
        RunFixedSteps(1);
        EXPECT_EQ(rb.IsSleeping(), c.asleep);
        EXPECT_EQ(rb.transform().position().x - x > 0.01f, c.moving);
        if (!c.moving) {
            EXPECT_LT(glm::length(rb.velocity()), 0.05f);
        }
        Object::DestroyImmediate(&rb.gameObject());
        Object::DestroyImmediate(scene().Find("Floor"));
    }
}

TEST_F(PhysicsSleep, OutsideAWorldABodyIsNeverAsleep) {
    GameObject& go = scene().CreateGameObject("Loose");
    go.SetActive(false);
    Rigidbody& rb = go.AddComponent<Rigidbody>();
    rb.Sleep();
    rb.WakeUp();
    EXPECT_FALSE(rb.IsSleeping());
}

// Colliders on the body's object and on a child; the centre is weighted by their volumes and given
// in the body's rotated frame, unscaled; triggers do not count.
TEST_F(PhysicsSleep, CentreOfMassIsTheVolumeWeightedCentreOfTheSolidColliders) {
    struct Case {
        const char* name;
        glm::vec3 childOffset;
        float childSize;
        bool childTrigger;
        glm::vec3 center;  // body frame
    };
    const Case cases[] = {
        {"two equal boxes", {2, 0, 0}, 1.0f, false, {1, 0, 0}},
        {"a box eight times smaller", {0, 0, 2.25f}, 0.5f, false, {0, 0, 0.25f}},
        {"a trigger child", {2, 0, 0}, 1.0f, true, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& body = scene().CreateGameObject("Body");
        body.transform().position({5.0f, 3.0f, 0.0f});
        body.transform().rotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        body.AddComponent<BoxCollider>().size(glm::vec3(1.0f));
        GameObject& part = scene().CreateGameObject("Part");
        part.transform().SetParent(&body.transform(), false);
        part.transform().localPosition(c.childOffset);
        BoxCollider& box = part.AddComponent<BoxCollider>();
        box.size(glm::vec3(c.childSize));
        box.isTrigger(c.childTrigger);
        Rigidbody& rb = body.AddComponent<Rigidbody>();
        rb.useGravity(false);
        RunFixedSteps(1);
        EXPECT_LT(glm::distance(rb.centerOfMass(), c.center), 1e-4f)
            << rb.centerOfMass().x << ", " << rb.centerOfMass().z;
        EXPECT_LT(glm::distance(rb.worldCenterOfMass(), body.transform().TransformPoint(c.center)), 1e-4f);
        Object::DestroyImmediate(&body);
    }
}

}  // namespace
}  // namespace lf::test
