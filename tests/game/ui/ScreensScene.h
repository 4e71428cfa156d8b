// The whole game headless from the start scene, driven through its real screens: buttons are
// pressed with pointer input at their place on screen, as a finger would.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/ui/RectTransform.h"
#include "game/fw/ViewManager.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/LevelRoot.h"
#include "game/manager/GameManager.h"
#include "game/manager/StorageManager.h"
#include "game/ui/GameView.h"
#include "tests/support/DragBot.h"
#include "tests/support/Harness.h"

namespace screenstest {

/// Ads ready 0.2 s after they load, half a second long, the level-end view switched on remotely.
inline const char* kSdk = R"({"loadDelay": 0.2, "adLength": 0.5, "outcome": "Success",
    "remoteConfig": {"enable_complete_dialog": true}, "onlineParameters": {"enable_complete_dialog": true}})";

class ScreensScene : public ::testing::Test {
protected:
    /// Boots the start scene on a fresh data folder (or `dataDir`) with `sdkJson` as the desktop
    /// SDK's settings, and runs until the in-level view has loaded its level.
    void Boot(const std::string& sdkJson = kSdk, const std::string& style = "",
              const std::filesystem::path& dataDir = {}) {
        harness_.reset();
        if (dataDir.empty()) {
            data_ = std::make_unique<lftest::TempDir>();
            data_->Write("sdk.json", sdkJson);
            dataPath_ = data_->path();
        } else {
            dataPath_ = dataDir;
        }
        lftest::GameHarness::Options o;
        o.dataDir = dataPath_;
        o.style = style;
        harness_ = std::make_unique<lftest::GameHarness>(o);
        ASSERT_TRUE(StepUntil([] { return LevelLoaded(); }, 3.0)) << "no level after boot";
    }
    void TearDown() override { harness_.reset(); }

    lftest::GameHarness& h() { return *harness_; }
    const std::filesystem::path& dataDir() const { return dataPath_; }

    /// The level instance under the level container, or null.
    static lf::GameObject* CurrentLevel() {
        if (!LevelRoot::I || !LevelRoot::I->content || LevelRoot::I->content->childCount() == 0)
            return nullptr;
        return &LevelRoot::I->content->GetChild(LevelRoot::I->content->childCount() - 1)->gameObject();
    }
    /// The current in-level view has started and its level is in place (other than `before`).
    static bool LevelLoaded(const lf::Ref<lf::GameObject>& before = {}) {
        lf::GameObject* level = CurrentLevel();
        if (!level || level->destroying() || (before && level == before.get())) return false;
        return ViewManager::I && GameView::I && ViewManager::I->cur.get() == &GameView::I->gameObject();
    }
    static std::string CurrentView() { return ViewManager::I ? ViewManager::I->curName() : ""; }

    /// Steps frames until `done` holds; false when `seconds` of game time passed first.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < int(seconds * 60.0) + 1; ++i) {
            if (done()) return true;
            h().StepFrames(1);
        }
        return done();
    }

    /// The first active object named `name` under `root` (the whole scene when null).
    lf::GameObject* Find(const std::string& name, lf::Transform* root = nullptr) {
        std::function<lf::GameObject*(lf::Transform&)> walk = [&](lf::Transform& t) -> lf::GameObject* {
            if (!t.gameObject().activeInHierarchy()) return nullptr;
            if (t.gameObject().name() == name) return &t.gameObject();
            for (lf::Transform* c : t.children())
                if (lf::GameObject* f = walk(*c)) return f;
            return nullptr;
        };
        if (root) return walk(*root);
        for (lf::Transform* r : h().scene().roots())
            if (lf::GameObject* f = walk(*r)) return f;
        return nullptr;
    }
    /// The window point at the centre of a UI object's rect.
    static glm::vec2 ScreenCentre(lf::GameObject& go) {
        auto* rt = dynamic_cast<lf::RectTransform*>(&go.transform());
        EXPECT_NE(rt, nullptr) << go.name();
        if (!rt) return glm::vec2(0.0f);
        glm::vec3 c[4];
        rt->GetWorldCorners(c);
        return glm::vec2((c[0] + c[2]) * 0.5f);
    }
    /// Presses and releases the pointer on the object named `name`, as a tap.
    void Tap(const std::string& name) {
        lf::GameObject* go = Find(name);
        ASSERT_NE(go, nullptr) << "nothing named " << name << " on screen";
        TapAt(ScreenCentre(*go));
    }
    void TapAt(glm::vec2 at) {
        input().PressMouse(at);
        h().StepFrames(1);
        input().ReleaseMouse(at);
        h().StepFrames(1);
    }
    lf::InputModule& input() { return h().engine().Module<lf::InputModule>(); }

    Human& Character(int i = 0) {
        auto all = LevelRoot::I->content->gameObject().GetComponentsInChildren<Human>();
        EXPECT_GT(all.size(), size_t(i));
        return *all[size_t(i)];
    }
    /// Kills the character of the level that is loaded (levels 1 to 3) with the drag, as a player
    /// would: lifted by the head and slammed onto the hazard (or dropped into the fan).
    void KillLevel(int level) {
        struct Win {
            glm::vec3 high, low;
            bool drop;
        };
        const Win wins[] = {
            {{0.65f, 2.5f, 0.0f}, {0.65f, 0.2f, 0.0f}, false},
            {{-0.75f, 1.6f, 0.0f}, {0.75f, 1.75f, 0.0f}, false},
            {{0.7f, 1.2f, 0.0f}, {}, true},
        };
        const Win& w = wins[(level - 1) % 3];
        Human& human = Character();
        h().StepSeconds(1.2);  // past the protection of the level start
        lftest::DragBot bot(h().engine(), *LevelRoot::I->camera);
        lf::Transform* head = human.transform().Find("Model/Bip001 Pelvis/Bip001 Spine/Bip001 Head");
        ASSERT_NE(head, nullptr);
        bot.Press(head->position());
        bot.MoveOver(w.high, w.drop ? 50 : 40);
        bot.Hold(30);
        if (!w.drop) {
            bot.MoveOver(w.low, 3);
            bot.Hold(6);
        }
        bot.Release();
        ASSERT_TRUE(StepUntil([&] { return !human.status; }, 4.0)) << "level " << level << " was not won";
    }

    /// Every line of analytics.jsonl, parsed.
    std::vector<nlohmann::json> Analytics() const {
        std::vector<nlohmann::json> out;
        std::istringstream in(lftest::ReadFile(dataPath_ / "analytics.jsonl"));
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    static int Gold() { return StorageManager::Instance().GetOwnGold(); }

private:
    std::unique_ptr<lftest::TempDir> data_;
    std::filesystem::path dataPath_;
    std::unique_ptr<lftest::GameHarness> harness_;
};

}  // namespace screenstest
