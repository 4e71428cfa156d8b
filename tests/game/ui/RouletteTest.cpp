// The reward wheel: its swing timing and the sector under its pointer.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/fw/Fw.h"
#include "game/ui/Roulette.h"
#include "tests/support/Harness.h"

namespace {

class Wheel : public ::testing::Test {
protected:
    // Builds a bare wheel by hand: the pointer is a child of the wheel object and is handed to
    // Roulette before any further frame runs.
    Wheel() {
        harness.StepFrames(2);
        lf::GameObject& go = lf::GameObject::CreateUI("Wheel", &Fw::canvas->transform());
        lf::GameObject& p = lf::GameObject::CreateUI("Pointer", &go.transform());
        wheel = &go.AddComponent<Roulette>();
        wheel->pointer = lf::Ref<lf::Transform>(p.transform());
    }
    void PointAt(float degrees) {
        wheel->pointer->localRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
    }
    lftest::GameHarness harness;
    Roulette* wheel = nullptr;
};

TEST_F(Wheel, At60FpsThePointerFirstTurnsInFrame89ThenEvery106Frames) {
    // Any angle other than 0 would do here; it makes the reset by enabled(true) visible.
    PointAt(37.0f);
    wheel->enabled(false);
    wheel->enabled(true);  // switching it on puts the pointer back at 0°
    EXPECT_NEAR(wheel->pointer->localEulerAngles().z, 0.0f, 1e-4f);
    wheel->isOpen = true;
    std::vector<int> turns;
    bool dir = wheel->isDirLeft;
    // The loop runs 89 + 318 + 5 = 412 frames. Turns are due in frames 89, 195, 301 and 407, so
    // four fit, with five frames to spare. A turn is noticed as a change of isDirLeft between two
    // frames.
    for (int frame = 1; frame <= 89 + 3 * 106 + 5; ++frame) {
        harness.StepFrames(1);
        if (wheel->isDirLeft != dir) {
            turns.push_back(frame);
            dir = wheel->isDirLeft;
        }
    }
    ASSERT_GE(turns.size(), 4u);
    EXPECT_EQ(turns[0], 89);
    for (size_t i = 1; i < turns.size(); ++i) EXPECT_EQ(turns[i] - turns[i - 1], 106) << "turn " << i;
}

// The angles sit half a degree either side of the sector edges at 18 and 54 degrees, with the same
// results on the negative side. Sectors are 36 degrees wide, so the tolerance past 90 ends at 126:
// 100 and -120 still give 2, and 130 gives -1.
TEST_F(Wheel, TheSectorUnderThePointer) {
    const struct {
        float angle;
        int expected;
    } cases[] = {
        {90.0f, 2},
        {54.5f, 2},
        {53.5f, 3},
        {18.5f, 3},
        {17.5f, 4},
        {0.0f, 4},
        {-17.5f, 4},
        {-18.5f, 3},
        {-53.5f, 3},
        {-54.5f, 2},
        {-90.0f, 2},
        {100.0f, 2},  // up to one sector past either
                      // end still counts as the end
                      // sector
        {-120.0f, 2},
        {130.0f, -1},  // beyond: logged and -1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        PointAt(c.angle);
        EXPECT_EQ(wheel->GetPointNum(), c.expected);
    }
    // Only the 130 degree row may log the error, so a second line would mean that a valid angle
    // was rejected.
    EXPECT_EQ(harness.log().CountContaining("Error Point-1,"), 1);
}

TEST_F(Wheel, AStoppedWheelStaysWhereItIs) {
    wheel->isOpen = true;
    harness.StepFrames(30);
    wheel->isOpen = false;
    // The angle is read after closing the wheel, then compared 120 frames later, longer than the
    // 106 frames between two turns.
    const float z = wheel->pointer->localEulerAngles().z;
    harness.StepFrames(120);
    EXPECT_FLOAT_EQ(wheel->pointer->localEulerAngles().z, z);
}

}  // namespace
