/*
 * Builds SDL events by hand, feeds them to the input module and reads the result through the Input
 * getters after a frame. Most go straight to FeedSdlEvent, while one takes the route through
 * Window::Dispatch. The tests cover the conversion of positions, finger ids and scancodes, and
 * which events are dropped. Expected positions depend on the screen size, which is set before each
 * engine is created.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiStyle.h"

namespace lf::test {
namespace {

// SDL events give the same states as injected ones. Without a window, positions are measured
// against the UI screen size (540 x 960): SDL's y runs down, ours up.
class InputSdl : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        engine = std::make_unique<Engine>();
    }
    InputModule& in() { return engine->Module<InputModule>(); }
    void Frame() { engine->Frame(1.0 / 60.0); }
    // The default source id stands for a real mouse; passing SDL_TOUCH_MOUSEID makes the event a
    // copy of a touch.
    static SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not in pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(InputSdl, MouseEventsFlipToTheLowerLeftOrigin) {
    EXPECT_TRUE(FeedSdlEvent(in(), MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200)));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // y is flipped against the height: 960 - 200 = 760.
    EXPECT_EQ(Input::mousePosition(), glm::vec3(100, 760, 0));
    FeedSdlEvent(in(), MouseButton(SDL_MOUSEBUTTONUP, 100, 200));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputSdl, WindowEventsReachTheRunningEnginesInput) {
    // High-DPI: two pixels per window point.
    Screen::SetSize(1080, 1920, 2.0f);
    // No module is passed here, so the dispatcher has to find the running engine itself.
    Window::Dispatch(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Points are scaled to pixels before the flip: x is 100 * 2 = 200 and y is 1920 - 200 * 2 =
    // 1520.
    EXPECT_EQ(Input::mousePosition(), glm::vec3(200, 1520, 0));
    Screen::Reset();
}

TEST_F(InputSdl, FingersGetSmallIdsAndTouchMouseCopiesAreDropped) {
    // Too large for 32 bits, so it cannot pass through unchanged as a small finger id.
    const SDL_FingerID big = 0x7f00112233LL;
    FeedSdlEvent(in(), Finger(SDL_FINGERDOWN, big, 0.5f, 0.25f));
    // SDL's own mouse copy of the touch would press the mouse a second time.
    FeedSdlEvent(in(), MouseButton(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // 0.5 * 540 = 270, and (1 - 0.25) * 960 = 720.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(270, 720));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Had the mouse copy been queued, its second press of the held button would still be waiting
    // here.
    EXPECT_EQ(in().queuedCount(), 0u);
    // The first finger is still down when this one lands, so id 0 is taken and it gets 1.
    FeedSdlEvent(in(), Finger(SDL_FINGERDOWN, 42, 0.1f, 0.1f));
    FeedSdlEvent(in(), Finger(SDL_FINGERUP, big, 0.5f, 0.25f));
    Frame();
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Once lifted, the first finger's id is free for the next touch.
    FeedSdlEvent(in(), Finger(SDL_FINGERDOWN, 7, 0.9f, 0.9f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // Index and id part ways here: finger 42 has moved up to index 0 with id 1, while the new
    // touch sits at index 1 with the freed id 0.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}

TEST_F(InputSdl, KeysMapByScancodeAndIgnoreRepeats) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    // Only the scancode is filled in; the keycode stays zero, so the mapping cannot rely on it.
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    FeedSdlEvent(in(), e);
    e.key.repeat = 1;
    FeedSdlEvent(in(), e);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(in().queuedCount(), 0u);
    SDL_Event other{};
    other.type = SDL_QUIT;
    // False tells the caller that the event was not input.
    EXPECT_FALSE(FeedSdlEvent(in(), other));
}

}  // namespace
}  // namespace lf::test
