// The animator on a prop (the rocking controller of the content) and on bad controller files.
#include <cmath>

#include "engine/assets/ContentError.h"
#include "engine/rig/Animator.h"
#include "engine/rig/AnimatorController.h"
#include "tests/engine/rig/RigFixture.h"

namespace lf::test {
namespace {

// Checks an animator in two ways: a prop in a live scene plays a loaded controller, and JSON texts
// are read directly to see how broken ones are refused. The prop tests set a parameter or let time
// pass, then judge the result by the state name and the angle the transform really has. Parameters
// take effect only when a frame runs, so each switch is followed by a step of time. The content
// tests need no scene and compare the caught error's file, JSON path and message.
class AnimatorProp : public RigScene {
protected:
    AnimatorProp() {
        GameObject& go = scene().CreateGameObject("Rocker");
        animator = &go.AddComponent<Animator>();
        animator->controller = Resources::Load<AnimatorController>("Animations/Rock");
    }
    /// The prop's roll, degrees (the rock turns it about Z).
    float Roll() const {
        // For a pure turn about Z, z is the sine and w the cosine of half the angle: at 12 degrees
        // atan2 gives 6, and doubling restores 12 with its sign. A turn about X or Y would not be
        // seen properly here.
        const glm::quat q = animator->transform().localRotation();
        return glm::degrees(2.0f * std::atan2(q.z, q.w));
    }
    Animator* animator = nullptr;
};

TEST_F(AnimatorProp, BoolParameterSwitchesStatesAndBack) {
    ASSERT_TRUE(animator->controller);
    EXPECT_EQ(animator->currentState(), "rock") << "the default state";
    EXPECT_FALSE(animator->GetBool("StopRock"));
    // Half a second is 5/6 of the way to the second key. The ease has covered about 93% there, so
    // the roll is near +10 degrees, well past the limit of 3.
    Run(0.5);
    EXPECT_GT(std::abs(Roll()), 3.0f) << "rocking";

    animator->SetBool("StopRock", true);
    EXPECT_TRUE(animator->GetBool("StopRock"));
    EXPECT_EQ(animator->currentState(), "rock") << "transitions run on the next update";
    Run(1.0 / 60);
    EXPECT_EQ(animator->currentState(), "still");
    // The current state already names the destination while the blend towards it is still running,
    // so both checks hold after a single frame.
    EXPECT_TRUE(animator->isInTransition());
    Run(1.0);
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_NEAR(Roll(), 0.0f, 0.01f) << "stopped at rest after the blend";
    Run(1.0);
    EXPECT_NEAR(Roll(), 0.0f, 0.01f) << "and stays still";

    animator->SetBool("StopRock", false);
    Run(1.0 / 60);
    EXPECT_EQ(animator->currentState(), "rock");
}

// The rock is a 1.2 s cycle from -12 degrees (time 0) to +12 (0.6 s) and back, easing in and out
// of each key (a quarter of the way through a blend, the ease has covered 15.6% of it).
TEST_F(AnimatorProp, KeyedCycleReachesEachKeyAndWrapsAround) {
    struct Case {
        // Counted from the start of the test, not from the previous case.
        int frames;
        float roll;
    };
    int done = 0;
    // Nine frames are 0.15 s, a quarter of the first blend: 15.6% of 24 degrees is 3.75, giving
    // -8.25. Frame 72 is one full cycle and 108 is 0.6 s into the second, so both fail if time
    // does not wrap.
    for (Case c : {Case{9, -8.25f}, Case{18, 0.0f}, Case{36, 12.0f}, Case{72, -12.0f}, Case{108, 12.0f}}) {
        // Only the difference is advanced because the animator keeps its time between cases: 9, 9,
        // 18, 36 and 36 frames.
        engine.Advance((c.frames - done) / 60.0);
        done = c.frames;
        EXPECT_NEAR(Roll(), c.roll, 0.2f) << "after " << c.frames << " frames";
    }
}

TEST_F(AnimatorProp, UnknownStatesAndParametersWarnAndChangeNothing) {
    Log::Capture log;
    animator->Play("dance");
    animator->SetBool("Spin", true);
    EXPECT_EQ(animator->currentState(), "rock");
    // This read comes before the warnings are counted, so the total of 2 also shows that reading
    // an unknown parameter logs nothing.
    EXPECT_FALSE(animator->GetBool("Spin"));
    EXPECT_EQ(log.CountLevel(Log::Level::Warning), 2);
    EXPECT_EQ(log.CountContaining("'dance'"), 1);
    EXPECT_EQ(log.CountContaining("'Spin'"), 1);
}

struct BadController {
    const char* name;
    const char* json;
    const char* path;
    const char* says;
};

class AnimatorContent : public ::testing::TestWithParam<BadController> {};

TEST_P(AnimatorContent, BadControllerNamesFileAndJsonPath) {
    const BadController& b = GetParam();
    try {
        AnimatorController::Read(Json::parse(b.json), "Animations/Bad.anim.json");
        // Reached only if the bad text was accepted. An exception of another type is not caught
        // below and fails the test as well.
        FAIL() << "accepted " << b.json;
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "Animations/Bad.anim.json");
        EXPECT_EQ(e.jsonPath(), b.path);
        EXPECT_NE(e.message().find(b.says), std::string::npos) << e.message();
    }
}

// A wrong value is reported at its own path, with array items by index, while a missing key is
// reported at the object that lacks it, the root being an empty path. Each text holds a single
// fault, so the expected path cannot depend on which check runs first.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorContent,
    ::testing::Values(
        BadController{"UnknownKey", R"({"states": {"a": {"pose": {}}}, "speed": 2})", "/speed", "unknown key"},
        BadController{"NoStates", R"({"parameters": {}})", "", "states"},
        BadController{"PoseNotATriple", R"({"states": {"a": {"pose": {"Bip001 Head": [1, 2]}}}})",
                      "/states/a/pose/Bip001 Head", "[x, y, z]"},
        BadController{"KeysOutOfOrder",
                      R"({"states": {"a": {"length": 1, "keys": [{"time": 0, "pose": {}}, {"time": 0.5, "pose": {}},
                          {"time": 0.4, "pose": {}}]}}})",
                      "/states/a/keys/2/time", "increasing"},
        BadController{"CycleWithoutLength",
                      R"({"states": {"a": {"keys": [{"time": 0, "pose": {}}, {"time": 0.5, "pose": {}}]}}})",
                      "/states/a", "length"},
        BadController{"TransitionToNowhere",
                      R"({"parameters": {"Go": false}, "states": {"a": {"pose": {}}},
                          "transitions": [{"to": "b", "when": {"Go": true}}]})",
                      "/transitions/0/to", "no state named 'b'"},
        BadController{"UnknownParameter",
                      R"({"states": {"a": {"pose": {}}, "b": {"pose": {}}},
                          "transitions": [{"from": "a", "to": "b", "when": {"Go": true}}]})",
                      "/transitions/0/when/Go", "no parameter"},
        BadController{"DefaultStateMissing", R"({"defaultState": "idle", "states": {"a": {"pose": {}}}})",
                      "/defaultState", "no state named 'idle'"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace lf::test
