// The whole game loop from a fresh data folder, through the real screens and the real drag:
// loading view, in-level view, a kill, the level-end view or the level ad, the coins, the next
// level; and the analytics the run sends.
#include <cmath>

#include "game/ui/EndView.h"
#include "game/ui/Roulette.h"
#include "tests/game/ui/ScreensScene.h"

namespace screenstest {
namespace {

class GameLoop : public ScreensScene {
protected:
    bool EndViewUp() { return CurrentView() == "EndView(Clone)" && Find("BtnFree"); }
    // The next in-level view has loaded its level and the coins have been booked.
    bool NextLevelPlaying(int level) { return LevelLoaded(previous_) && GameManager::I->lv() == level; }
    /// Remembers the level being played, so NextLevelPlaying waits for a new one.
    void Won() { previous_ = lf::Ref<lf::GameObject>(*CurrentLevel()); }
    lf::Ref<lf::GameObject> previous_;
};

TEST_F(GameLoop, FreshGamePlaysThreeLevelsThroughBothRewardButtons) {
    Boot();
    EXPECT_EQ(GameManager::I->lv(), 1);
    EXPECT_EQ(Gold(), 0);

    // Level 1: the normal button pays 25 x 2 after the level-end ad.
    KillLevel(1);
    Won();
    ASSERT_TRUE(StepUntil([&] { return EndViewUp(); }, 4.0));
    EXPECT_EQ(GameManager::I->lv(), 2);
    Tap("BtnFree");
    ASSERT_TRUE(StepUntil([&] { return NextLevelPlaying(2) && Gold() == 50; }, 6.0)) << "gold " << Gold();

    // Level 2: the boost, pressed with the pointer in the middle sector, pays the plain reward of
    // the advanced level number (3 x 25) times 4.
    KillLevel(2);
    Won();
    ASSERT_TRUE(StepUntil([&] { return EndViewUp(); }, 4.0));
    auto* wheel = h().scene().FindObjectOfType<Roulette>();
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(StepUntil([&] { return wheel->isOpen; }, 2.0)) << "the boost ad never became ready";
    // Press as the pointer swings through the top, well inside the x4 sector.
    auto nearTop = [&] {
        float z = wheel->pointer->eulerAngles().z;
        if (z > 180.0f) z -= 360.0f;
        return std::abs(z) < 6.0f;
    };
    h().StepFrames(2);
    ASSERT_TRUE(StepUntil(nearTop, 5.0));
    Tap("BtnVideo");
    EXPECT_EQ(wheel->GetPointNum(), 4);
    ASSERT_TRUE(StepUntil([&] { return NextLevelPlaying(3) && Gold() == 50 + 3 * 4 * 25; }, 6.0))
        << "gold " << Gold();
    h().StepSeconds(0.5);  // the level-end view is gone

    // The analytics of the run, in order, with their payloads.
    std::vector<std::pair<std::string, std::string>> expected = {
        {"startLevel", R"({"level":1,"enable_complete_dialog":true})"},
        {"completeLevel", ""},
        {"completeDialogShow", R"({"level":1})"},
        {"boostAdReady", R"({"level":1})"},
        {"completeDialogClick", R"({"level":1,"button":"normal"})"},
        {"startLevel", R"({"level":2,"enable_complete_dialog":true})"},
        {"completeDialogClose", R"({"level":1})"},
        {"completeLevel", ""},
        {"completeDialogShow", R"({"level":2})"},
        {"boostAdReady", R"({"level":2})"},
        {"completeDialogClick", R"({"level":2,"button":"boost"})"},
        {"startLevel", R"({"level":3,"enable_complete_dialog":true})"},
        {"completeDialogClose", R"({"level":2})"},
    };
    std::vector<nlohmann::json> lines = Analytics();
    ASSERT_EQ(lines.size(), expected.size()) << lftest::ReadFile(dataDir() / "analytics.jsonl");
    int completed = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].dump());
        EXPECT_EQ(lines[i]["event"], expected[i].first);
        if (expected[i].first == "completeLevel") {
            ++completed;
            const auto& p = lines[i]["params"];
            EXPECT_EQ(p["level"], completed);
            EXPECT_EQ(p["enable_complete_dialog"], true);
            EXPECT_TRUE(p["duration"].is_number_integer());
            EXPECT_GE(p["duration"].get<int>(), 1);  // the level took more than a second to win
            EXPECT_LE(p["duration"].get<int>(), 15);
        } else {
            EXPECT_EQ(lines[i]["params"], nlohmann::json::parse(expected[i].second));
        }
    }
}

TEST_F(GameLoop, WithTheLevelEndViewOffTheLevelAdPaysAndRestartWorksWhateverTheAdSays) {
    for (const char* outcome : {"Success", "Fail"}) {
        SCOPED_TRACE(outcome);
        Boot(fmt::format(R"({{"loadDelay": 0.2, "adLength": 0.5, "outcome": "{}",
            "remoteConfig": {{"enable_complete_dialog": false}},
            "onlineParameters": {{"enable_complete_dialog": false}}}})",
                         outcome));
        KillLevel(1);
        lf::Ref<lf::GameObject> level1(*CurrentLevel());
        // No level-end view: the "level" ad, then 25 x 2 gold and the in-level view of level 2.
        ASSERT_TRUE(StepUntil([&] { return GameManager::I->lv() == 2; }, 4.0));
        EXPECT_TRUE(StepUntil([&] { return CurrentView() == "EndView(Clone)"; }, 4.0) == false);
        ASSERT_TRUE(StepUntil([&] { return LevelLoaded(level1) && Gold() == 50; }, 4.0));
        EXPECT_EQ(h().log().Count("Ad_LogicLayer-->ShowAd(scene:level,json:{})"), 1);

        // The restart button reloads the same level after the "refresh" ad, whatever its outcome.
        ASSERT_EQ(LevelRoot::I->content->childCount(), 1);
        lf::Ref<lf::GameObject> old(LevelRoot::I->content->GetChild(0)->gameObject());
        Tap("BtnRefresh");
        ASSERT_TRUE(StepUntil([&] { return !old && LevelRoot::I->content->childCount() > 0; }, 4.0));
        EXPECT_EQ(GameManager::I->lv(), 2);
        EXPECT_EQ(h().log().CountContaining("ShowAd(scene:refresh"), 1);
        auto lines = Analytics();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back()["event"], "refreshLevel");
        EXPECT_EQ(lines.back()["params"], nlohmann::json::parse(R"({"level":2})"));
    }
}

}  // namespace
}  // namespace screenstest
