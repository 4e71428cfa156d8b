// The kill cam on the level-end view: the replay button plays the level's lethal hit with the
// level-end view out of sight, a horizontal drag sets the speed between 1/16x and 4x, a tap
// closes it and gives the view back; the GIF button says in a toast what it did.
#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/fw/MessageManager.h"
#include "game/gameplay/KillCam.h"
#include "game/ui/ReplayView.h"
#include "tests/game/ui/ScreensScene.h"

namespace screenstest {
namespace {

class Replay : public ScreensScene {
protected:
    bool EndViewUp() { return CurrentView() == "EndView(Clone)" && Find("BtnFree"); }
    lf::Button& Button(const std::string& name) {
        lf::GameObject* go = Find(name);
        EXPECT_NE(go, nullptr) << name;
        return *go->GetComponent<lf::Button>();
    }
    /// A toast showing exactly `text`.
    bool Toasted(const std::string& text) {
        if (!MessageManager::I) return false;
        for (lf::Text* t : MessageManager::I->gameObject().GetComponentsInChildren<lf::Text>())
            if (t->text() == text) return true;
        return false;
    }
    void Drag(glm::vec2 from, float dx) {
        input().PressMouse(from);
        h().StepFrames(1);
        for (int i = 1; i <= 8; ++i) {
            input().MoveMouse(from + glm::vec2(dx * float(i) / 8.0f, 0.0f));
            h().StepFrames(1);
        }
        input().ReleaseMouse(from + glm::vec2(dx, 0.0f));
        h().StepFrames(1);
    }
};

TEST(ReplaySpeedLabel, NamesSlowSpeedsAsFractions) {
    struct Case {
        float speed;
        const char* label;
    };
    for (const Case c :
         {Case{1.0f, "1x"}, Case{4.0f, "4x"}, Case{2.5f, "2.5x"}, Case{0.5f, "1/2x"}, Case{0.0625f, "1/16x"}})
        EXPECT_EQ(ReplayView::SpeedLabel(c.speed), c.label) << c.speed;
}

TEST_F(Replay, PlaysTheKillScrubsByDragAndClosesOnATap) {
    Boot();
    KillLevel(1);
    ASSERT_TRUE(StepUntil([&] { return EndViewUp(); }, 4.0));
    h().StepSeconds(9.0);  // longer than the ring's 8 s: the level's hit is still held
    ASSERT_TRUE(Button("BtnReplay").IsInteractable());
    ASSERT_TRUE(Button("BtnSaveGif").IsInteractable());
    lf::GameObject* free = Find("BtnFree");
    const glm::vec2 freeAt = ScreenCentre(*free);

    Tap("BtnReplay");
    KillCam& cam = *KillCam::I;
    ASSERT_TRUE(cam.playing());
    ASSERT_NE(Find("ReplayPanel"), nullptr);
    EXPECT_EQ(lf::Time::timeScale(), 0.0f);
    // The level-end view is out of sight and out of reach: a tap where its button was only
    // closes the replay further below, it pays nothing.
    EXPECT_EQ(free->transform().localScale(), glm::vec3(0.0f));
    lf::Text* speed = Find("TxtSpeed")->GetComponent<lf::Text>();
    EXPECT_EQ(speed->text(), "1x");

    // 80 window pixels to the right double the speed, to the left halve it; the ends hold.
    struct Step {
        float dx;
        float speed;
        const char* label;
    };
    const glm::vec2 mid(270.0f, 480.0f);
    for (const Step s : {Step{160.0f, 4.0f, "4x"}, Step{80.0f, 4.0f, "4x"}, Step{-240.0f, 0.5f, "1/2x"},
                         Step{-400.0f, 0.0625f, "1/16x"}, Step{160.0f, 0.25f, "1/4x"}}) {
        SCOPED_TRACE(s.dx);
        Drag(mid, s.dx);
        ASSERT_TRUE(cam.playing()) << "a drag is not a tap";
        EXPECT_FLOAT_EQ(cam.speed(), s.speed);
        EXPECT_EQ(speed->text(), s.label);
    }
    // Real frames advance the replay at its speed while game time stands still.
    const double t0 = cam.time();
    const float game = lf::Time::time();
    h().StepFrames(30);
    EXPECT_NEAR(cam.time(), t0 + 0.5 * 0.25, 1e-6);
    EXPECT_EQ(lf::Time::time(), game);

    const int gold = Gold();
    TapAt(freeAt);
    EXPECT_FALSE(cam.playing());
    EXPECT_EQ(Find("ReplayPanel"), nullptr);
    EXPECT_EQ(free->transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(lf::Time::timeScale(), 1.0f);
    EXPECT_EQ(CurrentView(), "EndView(Clone)");
    h().StepSeconds(1.0);
    EXPECT_EQ(Gold(), gold);

    // Headless there is no renderer to draw the GIF: the toast says so and no file appears.
    Tap("BtnSaveGif");
    EXPECT_TRUE(Toasted("Could not save the GIF: no renderer to draw the replay"));
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "KillCam-1.gif"));
    // The view still works: the normal button pays and the next level comes.
    Tap("BtnFree");
    ASSERT_TRUE(StepUntil([&] { return GameManager::I->lv() == 2 && Gold() > gold; }, 6.0));
}

TEST_F(Replay, ButtonsAreOffWithoutAHit) {
    Boot();
    ViewManager::I->Open("EndView");
    ASSERT_TRUE(StepUntil([&] { return EndViewUp(); }, 2.0));
    h().StepFrames(2);  // the view has started
    EXPECT_FALSE(Button("BtnReplay").IsInteractable());
    EXPECT_FALSE(Button("BtnSaveGif").IsInteractable());
    Tap("BtnReplay");
    EXPECT_FALSE(KillCam::I->playing());
    EXPECT_EQ(Find("ReplayPanel"), nullptr);
}

}  // namespace
}  // namespace screenstest
