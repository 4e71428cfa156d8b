/*
 * Checks the wheel from both ends: turns injected into the input module and SDL wheel events
 * converted into them. Turns that reach the same frame are summed, and the sum reads as zero again
 * a frame later. They share the queue with button changes, so a turn can be held back by one.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Screen.h"

namespace lf::test {
namespace {

class InputWheel : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        engine = std::make_unique<Engine>();
    }
    void TearDown() override {
        // The engine goes first, while the screen size it was created with is still set.
        engine.reset();
        Screen::Reset();
    }
    InputModule& in() { return engine->Module<InputModule>(); }
    void Frame() { engine->Frame(1.0 / 60.0); }
    static SDL_Event Wheel(float x, float y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.which = which;
        // The whole-number fields lose fractions: 0.25 and -0.5 both become 0, so only the precise
        // fields carry them.
        e.wheel.x = int(x), e.wheel.y = int(y);
        e.wheel.preciseX = x, e.wheel.preciseY = y;
        return e;
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(InputWheel, TurnsArrivingForAFrameAddUpAndLastThatFrame) {
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.0f));
    in().ScrollMouse({0, 1});
    in().ScrollMouse({0.5f, 2});
    Frame();
    // 0 + 0.5 across and 1 + 2 = 3 up.
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.5f, 3));
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.0f));
    // Behind a button change that must wait a frame, the wheel waits with it: order is kept.
    in().PressMouse({10, 10});
    in().ReleaseMouse({10, 10});
    in().ScrollMouse({0, -1});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.0f));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, -1));
}

TEST_F(InputWheel, SdlWheelEventsGiveNotchesWithFractions) {
    EXPECT_TRUE(FeedSdlEvent(in(), Wheel(0, -1)));
    EXPECT_TRUE(FeedSdlEvent(in(), Wheel(0.25f, -0.5f)));
    // The wheel copy SDL makes of a touch is dropped (touches drive the pointer themselves).
    EXPECT_TRUE(FeedSdlEvent(in(), Wheel(0, 7, SDL_TOUCH_MOUSEID)));
    Frame();
    // -1 - 0.5 = -1.5; had the touch copy counted, y would be 5.5.
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.25f, -1.5f));
}

}  // namespace
}  // namespace lf::test
