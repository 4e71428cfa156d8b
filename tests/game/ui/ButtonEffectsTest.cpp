// The reward buttons' pulse and their wait for a ready ad.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/fw/Fw.h"
#include "game/sdk/AdController.h"
#include "game/ui/UIUtil.h"
#include "tests/support/Harness.h"

namespace {

class ButtonEffects : public ::testing::Test {
protected:
    ButtonEffects() {
        harness.StepFrames(2);
        lf::GameObject& go = lf::GameObject::CreateUI("Pulsing", &Fw::canvas->transform());
        go.AddComponent<lf::Image>();
        button = &go.AddComponent<lf::Button>();
    }
    float Scale() const { return button->transform().localScale().x; }
    /// Scale after each of the next `n` frames.
    std::vector<float> Frames(int n) {
        std::vector<float> out;
        for (int i = 0; i < n; ++i) {
            harness.StepFrames(1);
            out.push_back(Scale());
        }
        return out;
    }

    lftest::GameHarness harness;
    lf::Button* button = nullptr;
};

TEST_F(ButtonEffects, ShakeFromTheZeroVectorEasesToAbout1152InFourFramesThenSwingsWithRests) {
    auto helper = UIUtil::Shake(*button, glm::vec3(0.0f), 1.2f);
    EXPECT_EQ(helper->origin, glm::vec3(1.0f));  // the zero vector stands for one
    EXPECT_NEAR(Scale(), 1.06f, 1e-4f);          // the first step happens at once
    std::vector<float> s = Frames(3);
    EXPECT_NEAR(s[0], 1.102f, 1e-4f);
    EXPECT_NEAR(s[2], 1.1520f, 1e-3f);  // four steps in all: the first leg ends here

    // 200 ms of rest (12 frames at 60 FPS), then legs of three frames each way.
    std::vector<float> rest = Frames(12);
    for (float v : rest) EXPECT_FLOAT_EQ(v, s[2]);
    std::vector<float> down = Frames(3);
    EXPECT_NEAR(down[2], 1.052f, 2e-3f);
    std::vector<float> held = Frames(12);
    for (float v : held) EXPECT_FLOAT_EQ(v, down[2]);
    std::vector<float> up = Frames(3);
    EXPECT_NEAR(up[2], 1.149f, 2e-3f);
    EXPECT_FALSE(helper->isFinish);
}

TEST_F(ButtonEffects, APulseEndsWhenFinishedOrDisabledAndKeepsItsScale) {
    struct Case {
        const char* name;
        int framesBefore;  // frames of pulsing before the stop
        bool byFlag;       // stop with isFinish (else by disabling the button)
        bool disabledAtStart;
    };
    const Case cases[] = {
        {"finished at the top of the swing", 6, true, false},
        {"disabled while moving", 1, false, false},
        {"disabled while resting", 8, false, false},
        {"disabled before the pulse starts", 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button->transform().localScale(glm::vec3(1.0f));
        button->enabled(!c.disabledAtStart);
        auto helper = UIUtil::Shake(*button, glm::vec3(0.0f), 1.2f);
        Frames(c.framesBefore);
        if (c.byFlag)
            helper->isFinish = true;
        else
            button->enabled(false);
        Frames(13);  // a stop takes effect within a rest of 200 ms
        const float stopped = Scale();
        for (float v : Frames(60)) EXPECT_FLOAT_EQ(v, stopped);
        if (c.disabledAtStart) {
            EXPECT_FLOAT_EQ(stopped, 1.0f);  // it never moved
        }
        if (c.byFlag) {
            EXPECT_NEAR(stopped, 1.152f, 1e-3f);  // left enlarged
        }
        button->enabled(true);
    }
}

TEST_F(ButtonEffects, ADestroyedButtonEndsItsPulse) {
    UIUtil::Shake(*button, glm::vec3(0.0f), 1.2f);
    harness.StepFrames(2);
    lf::Object::Destroy(&button->gameObject());
    harness.StepFrames(30);  // the pulse resumes, finds the button gone and ends
    SUCCEED();
}

TEST_F(ButtonEffects, CheckUntilAdReadyRunsAtOnceWithoutAnSdkAndLaterWhenTheAdLoads) {
    // No SDK in use: the action runs before the call returns.
    AdController::I->loadAd = false;
    int ran = 0;
    UIUtil::CheckUntilAdReady(button, "boost", [&] { ++ran; });
    EXPECT_EQ(ran, 1);

    // With the desktop SDK the boost ad loads 2 s after start (its default load delay): the action
    // waits for its report and runs once.
    AdController::I->loadAd = true;
    int later = 0;
    UIUtil::CheckUntilAdReady(button, "boost", [&] { ++later; });
    EXPECT_EQ(later, 0);
    harness.StepSeconds(2.5);
    EXPECT_EQ(later, 1);
    harness.StepSeconds(1.0);
    EXPECT_EQ(later, 1);
}

}  // namespace
