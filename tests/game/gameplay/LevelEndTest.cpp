// The end of a level: which way a completed level goes (the level-end view or straight to the
// level ad), the in-level view as the only place a level completes, and the level reward that
// every outcome of the level ad pays.
#include <fmt/format.h>

#include "game/art/GameMaster.h"
#include "game/manager/StorageManager.h"
#include "game/sdk/AndroidParameter.h"
#include "tests/game/gameplay/GameplayScene.h"

namespace gameplaytest {
namespace {

constexpr const char* kLevelAd = "Ad_LogicLayer-->ShowAd(scene:level,json:{})";

/// Desktop SDK settings: the remote level-end view switch, the online flag, a forced ad outcome
/// ("" plays the ad to its end) and the load delay of every ad.
std::string Sdk(bool endView, bool onlineFlag = false, const std::string& outcome = "",
                double loadDelay = 0.2) {
    return fmt::format(R"({{"remoteConfig": {{"enable_complete_dialog": {0}}},
        "onlineParameters": {{"enable_complete_dialog": {1}}}, "outcome": "{2}", "loadDelay": {3},
        "adLength": 1.0}})",
                       endView, onlineFlag, outcome, loadDelay);
}

class LevelEnd : public GameplayScene {
protected:
    void TearDown() override {
        GameMaster::isUsePop_upWindows = false;
        GameplayScene::TearDown();
    }
    /// Kills the only character of the level; its own check falls due 2 s later.
    void KillTheCharacter() {
        Human& human = Character();
        human.isProtect = false;
        human.Death();
        ASSERT_FALSE(human.status);
    }
    int Completions() { return h().log().CountContaining("scene:completeLevel"); }
};

TEST_F(LevelEnd, ACompletedLevelOpensTheEndViewWhenEitherSwitchIsOnAndGoesToTheLevelAdOtherwise) {
    struct Case {
        const char* name;
        bool remoteEndView;  // the remote configuration's level-end view switch
        bool popUpWindows;   // the start scene's own switch
        bool onlineFlag;     // the online parameter of the same name, which only travels in the log
        bool endView;
    };
    const Case cases[] = {
        {"remote switch on", true, false, false, true},
        {"pop-up windows on", false, true, false, true},
        {"both on", true, true, false, true},
        {"both off", false, false, false, false},
        {"only the online flag on", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot("Fixtures/Levels/BladeFixture", Sdk(c.remoteEndView, c.onlineFlag));
        GameMaster::isUsePop_upWindows = c.popUpWindows;
        ASSERT_EQ(AndroidParameter::Instance().IsEnableEndView(), c.remoteEndView);
        h().StepSeconds(1.0);
        KillTheCharacter();
        h().StepGameSeconds(2.1);  // the win test counts game time
        ASSERT_EQ(Completions(), 1);
        EXPECT_EQ(GameManager::I->lv(), 2);  // advanced and saved on either way
        if (c.endView) {
            EXPECT_EQ(ViewManager::I->curName(), "EndView(Clone)");
            EXPECT_EQ(h().log().Count(kLevelAd), 0);
            h().StepSeconds(3.0);  // the level-end view's own buttons pay; nothing pays by itself
            EXPECT_EQ(StorageManager::Instance().GetOwnGold(), 0);
            EXPECT_EQ(ViewManager::I->curName(), "EndView(Clone)");
        } else {
            EXPECT_EQ(ViewManager::I->curName(), "GameView(Clone)");
            EXPECT_EQ(h().log().Count(kLevelAd), 1);
            h().StepSeconds(2.5);
            EXPECT_EQ(StorageManager::Instance().GetOwnGold(), 50);
        }
        GameMaster::isUsePop_upWindows = false;
    }
}

TEST_F(LevelEnd, ALevelCompletesOnlyWhileTheInLevelViewIsCurrent) {
    struct Case {
        const char* name;
        void (*leave)();  // what replaces the in-level view before the death's check
        const char* current;
    };
    const Case cases[] = {
        {"the level-end view", [] { ViewManager::I->Open("EndView"); }, "EndView(Clone)"},
        {"no view at all", [] { ViewManager::I->Close(); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot("Fixtures/Levels/BladeFixture");
        h().StepSeconds(1.0);
        c.leave();
        KillTheCharacter();
        h().StepSeconds(2.1);  // the death's own check has run
        ASSERT_EQ(ViewManager::I->curName(), c.current);
        EXPECT_EQ(Completions(), 0);
        EXPECT_EQ(GameManager::I->lv(), 1);
        EXPECT_EQ(h().log().Count(kLevelAd), 0);

        // Back in the level, the same dead character completes it at the next check.
        ViewManager::I->Open("GameView");
        h().StepFrames(1);
        LevelRoot::I->Check();
        EXPECT_EQ(Completions(), 1);
        EXPECT_EQ(GameManager::I->lv(), 2);
    }
}

TEST_F(LevelEnd, EveryOutcomeOfTheLevelAdPaysTwentyFiveTimesTheNextLevelAndReopensTheLevel) {
    struct Case {
        const char* name;
        std::string outcome;  // forced on the desktop SDK; "" plays the ad to its end
        double loadDelay;
        const char* status;  // what the ad reports back
    };
    const Case cases[] = {
        {"watched to the end", "", 0.2, "Success"},           {"closed early", "Fail", 0.2, "Fail"},
        {"not loaded yet", "", 1000.0, "NotReady"},           {"another ad showing", "Busy", 0.2, "Busy"},
        {"a status nobody knows", "Timeout", 0.2, "Timeout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot("Fixtures/Levels/BladeFixture", Sdk(false, false, c.outcome, c.loadDelay));
        GameManager::I->lv(3);
        h().StepSeconds(1.0);
        lf::Ref<lf::GameObject> levelView = ViewManager::I->cur;
        KillTheCharacter();
        h().StepGameSeconds(2.1);  // the win test counts game time
        ASSERT_EQ(Completions(), 1);
        EXPECT_EQ(h().log().Count(kLevelAd), 1);
        h().StepSeconds(3.0);
        EXPECT_EQ(h().log().CountContaining(
                      fmt::format("Receive Ad runtimeCallBack scene:level,status:{},json", c.status)),
                  1);
        EXPECT_EQ(StorageManager::Instance().GetOwnGold(), 100) << "level 3 completed: 25 x level 4";
        EXPECT_EQ(GameManager::I->lv(), 4);
        // A fresh in-level view replaced the one the level was played in.
        EXPECT_EQ(ViewManager::I->curName(), "GameView(Clone)");
        EXPECT_FALSE(levelView);
        h().StepSeconds(2.0);
        EXPECT_EQ(StorageManager::Instance().GetOwnGold(), 100) << "the reward is paid once";
    }
}

}  // namespace
}  // namespace gameplaytest
