// A level played headless in the start scene: the fixture views and levels of
// tests/fixtures/gameplay mounted as "Fixtures/", the in-level view "GameView" open (so the win
// test may complete the level), and a level loaded through the level container. The scene's own
// default view is switched off before its first frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/SpringJoint.h"
#include "game/fw/ViewManager.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/LevelRoot.h"
#include "game/manager/GameManager.h"
#include "tests/support/DragBot.h"
#include "tests/support/Harness.h"

namespace gameplaytest {

inline const char* kHead = "Model/Bip001 Pelvis/Bip001 Spine/Bip001 Head";

class GameplayScene : public ::testing::Test {
protected:
    /// Boots the start scene with `sdkJson` as the desktop SDK's settings, opens the fixture
    /// in-level view and loads `level` ("Fixtures/Levels/..." or a game level path).
    void Boot(const std::string& level,
              const std::string& sdkJson = R"({"remoteConfig": {"enable_complete_dialog": false},
        "onlineParameters": {"enable_complete_dialog": false}, "loadDelay": 0.2, "adLength": 1.0})") {
        harness_.reset();  // one game at a time
        data_ = std::make_unique<lftest::TempDir>();
        data_->Write("sdk.json", sdkJson);
        lftest::GameHarness::Options o;
        o.fixtures = std::filesystem::path(LF_FIXTURES_DIR) / "gameplay";
        o.dataDir = data_->path();
        harness_ = std::make_unique<lftest::GameHarness>(o);
        // The level under test is loaded by hand below; the start scene's default view would
        // start the stored level beside it.
        ViewManager::I->def.clear();
        h().StepFrames(2);
        ViewManager::I->prefix = "Fixtures/View/";
        ViewManager::I->Open("GameView");
        LevelRoot::I->levelPrefabList = {lf::Ref<lf::GameObject>(lf::Resources::LoadPrefab(level))};
        ASSERT_TRUE(LevelRoot::I->levelPrefabList[0]) << level;
        init_ = LevelRoot::I->Init();
        h().StepSeconds(0.2);
        ASSERT_TRUE(init_.done() && !init_.failed());
    }
    void TearDown() override { harness_.reset(); }

    lftest::GameHarness& h() { return *harness_; }
    Human& Character(int i = 0) {
        auto all = LevelRoot::I->content->gameObject().GetComponentsInChildren<Human>();
        EXPECT_GT(all.size(), size_t(i));
        return *all[size_t(i)];
    }
    lf::Transform& Bone(Human& human, const std::string& path) {
        lf::Transform* t = human.transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return *t;
    }
    lftest::DragBot Bot() { return lftest::DragBot(h().engine(), *LevelRoot::I->camera); }
    /// Lifts the character by its head to `high`, then slams it down onto `low`.
    void Slam(Human& human, glm::vec3 high, glm::vec3 low) {
        lftest::DragBot bot = Bot();
        bot.Press(Bone(human, kHead).position());
        bot.MoveOver(high, 40);
        bot.Hold(30);
        bot.MoveOver(low, 3);
        bot.Hold(6);
        bot.Release();
    }
    const std::filesystem::path& dataDir() const { return data_->path(); }

private:
    std::unique_ptr<lftest::TempDir> data_;
    std::unique_ptr<lftest::GameHarness> harness_;
    lf::Task init_;
};

}  // namespace gameplaytest
