#include "game/tool/ScreeShotTool.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/fw/Fw.h"
#include "game/fw/ViewManager.h"
#include "game/manager/GameManager.h"
#include "game/manager/StorageManager.h"

namespace {
bool DevSwitch() {
    return lf::Application::Options().dev;
}
}  // namespace

void ScreeShotTool::Awake() {
    if (!DevSwitch()) {
        Destroy(&gameObject());
        return;
    }
    lf::Log::Info("ScreeShotTool: development keys on (Space pause/resume, L, P, N, G)");
}

void ScreeShotTool::Update() {
    // Without the switch the object is gone before its first update; the check keeps a tool
    // added later by hand just as quiet.
    if (!DevSwitch()) return;
    PauseOrContinue();
    if (lf::Input::GetKeyDown(lf::KeyCode::L)) ChangeLevel();
    if (lf::Input::GetKeyDown(lf::KeyCode::N)) NextLevel();
    if (lf::Input::GetKeyDown(lf::KeyCode::P)) PrevLevel();
    if (lf::Input::GetKeyDown(lf::KeyCode::G)) GetMoney();
}

void ScreeShotTool::PauseOrContinue() {
    if (!lf::Input::GetKeyDown(lf::KeyCode::Space)) return;
    // Resuming (the scale was not 1) shows the UI again; pausing hides all of it.
    if (Fw::canvas)
        Fw::canvas->gameObject().SetActive(timeScale != 1.0f);
    else
        lf::Log::Warning("ScreeShotTool: no root canvas; the UI stays as it is");
    timeScale = timeScale == 1.0f ? 0.0f : 1.0f;
    lf::Time::timeScale(timeScale);
}

bool ScreeShotTool::CanPlay() const {
    if (GameManager::I && ViewManager::I) return true;
    lf::Log::Warning("ScreeShotTool: no GameManager or ViewManager; the level stays as it is");
    return false;
}

void ScreeShotTool::PlayLevel(int32_t lv) {
    GameManager::I->lv(lv);  // written through to the save file at once
    ViewManager::I->Open("GameView");
}

void ScreeShotTool::ChangeLevel() {
    if (CanPlay()) PlayLevel(level);
}

void ScreeShotTool::PrevLevel() {
    // Level numbers start at 1.
    if (CanPlay()) PlayLevel(GameManager::PrevLv(GameManager::I->lv()));
}

void ScreeShotTool::NextLevel() {
    if (CanPlay()) PlayLevel(GameManager::NextLv(GameManager::I->lv()));
}

void ScreeShotTool::GetMoney() {
    // Without the animation the payment completes inside the call.
    StorageManager::Instance().AddGold(10000000, false);
}

namespace {
const auto kReg = lf::Register<ScreeShotTool>("ScreeShotTool")
                      .Field("timeScale", &ScreeShotTool::timeScale)
                      .Field("level", &ScreeShotTool::level)
                      .Method("ChangeLevel", &ScreeShotTool::ChangeLevel)
                      .Method("PrevLevel", &ScreeShotTool::PrevLevel)
                      .Method("NextLevel", &ScreeShotTool::NextLevel)
                      .Method("GetMoney", &ScreeShotTool::GetMoney);
}  // namespace
