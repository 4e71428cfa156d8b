// The whole loop of a level: a drag with injected pointer input onto a blade kills the
// character, the win test runs 2 s later, the completion is logged and the level advances.
#include <regex>

#include "engine/time/Time.h"
#include "game/manager/StorageManager.h"
#include "tests/game/gameplay/GameplayScene.h"

namespace gameplaytest {
namespace {

class LevelFlow : public GameplayScene {};

TEST_F(LevelFlow, ADragOntoABladeKillsCompletesTheLevelAndAdvancesIt) {
    Boot("Fixtures/Levels/BladeFixture");
    Human& human = Character();
    h().StepSeconds(1.2);  // contacts of the first second are ignored
    ASSERT_TRUE(human.status);

    lftest::DragBot bot = Bot();
    bot.Press(Bone(human, kHead).position());
    EXPECT_TRUE(LevelRoot::I->joint);  // a drag started: a draggable part in front of a wall
    EXPECT_TRUE(LevelRoot::I->handle->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(LevelRoot::I->handle->position().z, 0.0f);
    EXPECT_TRUE(human.isHang);
    bot.MoveOver({0.6f, 2.4f, 0.0f}, 40);
    bot.Hold(30);
    bot.MoveOver({0.6f, 0.2f, 0.0f}, 3);
    double deathTime = -1;
    for (int i = 0; i < 60 && deathTime < 0; ++i) {
        bot.Hold(1);
        if (!human.status) deathTime = lf::Time::timeAsDouble();
    }
    bot.Release();
    ASSERT_GE(deathTime, 0.0) << "the slam onto the blade did not kill";
    EXPECT_FALSE(LevelRoot::I->joint);
    EXPECT_FALSE(LevelRoot::I->handle->gameObject().activeSelf());

    // The win test runs 2 s after the death: nothing before, the completion right then.
    const std::regex completed(
        R"re(Ad_LogicLayer-->LogEvent\(scene:completeLevel,json\{"level":1,"duration":(\d+),"enable_complete_dialog":false\}\))re");
    auto completion = [&]() -> const lf::Log::Line* {
        for (auto& l : h().log().lines())
            if (std::regex_match(l.text, completed)) return &l;
        return nullptr;
    };
    while (lf::Time::timeAsDouble() < deathTime + 1.95) h().StepFrames(1);
    EXPECT_EQ(completion(), nullptr);
    while (lf::Time::timeAsDouble() < deathTime + 2.05) h().StepFrames(1);
    const lf::Log::Line* line = completion();
    ASSERT_NE(line, nullptr);
    std::smatch m;
    std::regex_match(line->text, m, completed);
    EXPECT_EQ(std::stoi(m[1]), int(deathTime + 2.0 - GameManager::I->lvStartTime));
    EXPECT_EQ(h().log().Count("false在线参数"), 1);

    EXPECT_EQ(GameManager::I->lv(), 2);
    EXPECT_NE(lftest::ReadFile(dataDir() / "UserStorageInfo.json").find("\"lv\":2"), std::string::npos);

    // The level-end ad pays 25 x the new level and opens the in-level view again.
    h().StepSeconds(2.5);
    EXPECT_EQ(StorageManager::Instance().GetOwnGold(), 50);
    EXPECT_EQ(ViewManager::I->curName(), "GameView(Clone)");
    EXPECT_EQ(h().log().CountContaining("scene:completeLevel"), 1);
}

}  // namespace
}  // namespace gameplaytest
