/*
 * Feeds mouse, key and touch changes to the input module and checks what the static Input getters
 * report after each frame. Changes wait in a queue until a frame applies them in order. A second
 * change of the same button or key holds back itself and everything queued behind it, so no press
 * is lost between two frames. Touches also drive the left mouse button and pointer. The last test
 * needs no engine to be current, so the fixture's engine must be gone by then.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiStyle.h"

namespace lf::test {
namespace {

class InputFrames : public ::testing::Test {
protected:
    void SetUp() override { engine = std::make_unique<Engine>(); }
    void Frame() { engine->Frame(1.0 / 60.0); }
    InputModule& in() { return engine->Module<InputModule>(); }
    // The defaulted comparison lets one EXPECT_EQ check all three states of a button together.
    struct Mouse {
        bool down, held, up;
        friend bool operator==(const Mouse&, const Mouse&) = default;
    };
    static Mouse Left() {
        return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(InputFrames, MouseButtonIsDownHeldAndUpInItsFrames) {
    in().PressMouse({10, 20});
    Frame();
    EXPECT_EQ(Left(), (Mouse{true, true, false}));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(10, 20, 0));
    Frame();
    EXPECT_EQ(Left(), (Mouse{false, true, false}));
    in().MoveMouse({30, 40});
    // The release carries its own position, which replaces the (30, 40) of the move applied in the
    // same frame.
    in().ReleaseMouse({35, 45});
    Frame();
    EXPECT_EQ(Left(), (Mouse{false, false, true}));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(35, 45, 0));
    Frame();
    EXPECT_EQ(Left(), (Mouse{false, false, false}));
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputFrames, ChangesArrivingTogetherAreSpreadOverFrames) {
    // A click faster than a frame: one frame down, the next frame up, and the move between
    // them waits with the release.
    in().PressMouse({1, 1});
    in().MoveMouse({5, 5});
    in().ReleaseMouse({5, 5});
    in().PressKey(KeyCode::Space);
    in().ReleaseKey(KeyCode::Space);
    Frame();
    EXPECT_EQ(Left(), (Mouse{true, true, false}));
    // The pointer already reads (5, 5) rather than the press position (1, 1) in the frame the
    // button goes down.
    EXPECT_EQ(Input::mousePosition(), glm::vec3(5, 5, 0));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));  // queued behind the release
    // The mouse release and the Space press concern different controls, so they share this frame.
    // The Space release must wait for the third one, or the key would go down and up at once.
    Frame();
    EXPECT_EQ(Left(), (Mouse{false, false, true}));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Frame();
    EXPECT_EQ(in().queuedCount(), 0u);
}

TEST_F(InputFrames, TouchesCarryFingerIdsThroughTheirPhases) {
    in().PressTouch(0, {100, 100});
    in().PressTouch(1, {300, 300});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    in().MoveTouch(1, {310, 290});
    Frame();
    // Finger 0 had no change this frame but stays listed. Finger 1 went from (300, 300) to (310,
    // 290), hence the delta of (10, -10).
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, glm::vec2(10, -10));
    in().ReleaseTouch(0, {100, 100});
    in().CancelTouch(1);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);  // listed in the frame they end
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFrames, FirstFingerDrivesTheMouse) {
    // Ids 2 and 5 show that the pointer follows the finger that went down first, not the one with
    // id 0.
    in().PressTouch(2, {50, 60});
    in().PressTouch(5, {400, 500});
    Frame();
    EXPECT_EQ(Left(), (Mouse{true, true, false}));
    EXPECT_TRUE(in().mouseFromTouch());
    EXPECT_EQ(Input::mousePosition(), glm::vec3(50, 60, 0));
    in().MoveTouch(5, {410, 510});  // the second finger does not move the pointer
    in().MoveTouch(2, {70, 80});
    Frame();
    EXPECT_EQ(Input::mousePosition(), glm::vec3(70, 80, 0));
    // Lifting the other finger must leave the mouse button held.
    in().ReleaseTouch(5, {410, 510});
    Frame();
    EXPECT_EQ(Left(), (Mouse{false, true, false}));
    in().ReleaseTouch(2, {72, 82});
    Frame();
    EXPECT_EQ(Left(), (Mouse{false, false, true}));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(72, 82, 0));
}

TEST_F(InputFrames, KeysRepeatOnlyOnceAndFocusLossReleasesEverything) {
    in().PressKey(KeyCode::Escape);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
    // Escape is still held, so this press gives no new down state and does not hold back the
    // changes queued after it.
    in().PressKey(KeyCode::Escape);  // a repeat
    in().PressKey(KeyCode::A);
    in().PressMouse({1, 1}, 1);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // No release was sent for Escape, A or button 1; losing focus has to produce all three, and
    // they show as up in the next frame.
    in().LoseFocus();
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
}

TEST(InputWithoutEngine, ReadsAsNothingPressed) {
    // The getters are static and must give empty answers when no engine is current. A leftover
    // engine would make the checks below meaningless, so the test stops here in that case.
    ASSERT_EQ(Engine::Current(), nullptr);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

}  // namespace
}  // namespace lf::test
