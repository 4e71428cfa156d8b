/*
 * Chooses a level number at start or on a key press, stores it in the GameManager and has
 * LevelRoot load it.
 */
#include "game/gameplay/LevelTestStart.h"

#include "engine/app/Application.h"
#include "engine/assets/Registry.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/gameplay/LevelRoot.h"
#include "game/manager/GameManager.h"

void LevelTestStart::Start() {
    int level = lf::Application::Options().level;
    // A level option above 0 takes precedence over the stored number.
    Load(level > 0 ? level : (GameManager::I ? GameManager::I->lv() : 1));
}

void LevelTestStart::Load(int level) {
    if (!GameManager::I || !LevelRoot::I) {
        lf::Log::Error("The level test scene needs a GameManager and a LevelRoot");
        return;
    }
    if (level < 1) level = 1;
    // Stored before the load, because Init reads the number from the GameManager.
    GameManager::I->lv(level);
    lf::Log::Info(fmt::format("Level test: level {}", level));
    loading_ = LevelRoot::I->Init();
}

void LevelTestStart::Update() {
    if (!GameManager::I) return;
    int lv = GameManager::I->lv();
    if (lf::Input::GetKeyDown(lf::KeyCode::R)) Load(lv);
    if (lf::Input::GetKeyDown(lf::KeyCode::N)) Load(GameManager::NextLv(lv));
    if (lf::Input::GetKeyDown(lf::KeyCode::P)) Load(GameManager::PrevLv(lv));
}

namespace {
const auto kReg = lf::Register<LevelTestStart>("LevelTestStart");
}
