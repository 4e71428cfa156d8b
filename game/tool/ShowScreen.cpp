/*
 * Polls each frame until the in-level view and its level content exist, then opens the one
 * requested screen and switches itself off. Awake settles the name first, and an empty name stops
 * the polling before it starts.
 */
#include "game/tool/ShowScreen.h"

#include "engine/app/Application.h"
#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/art/GameMaster.h"
#include "game/fw/DialogManager.h"
#include "game/fw/ViewManager.h"
#include "game/gameplay/LevelRoot.h"
#include "game/ui/GameView.h"

void ShowScreen::Awake() {
    const std::string& fromCommandLine = lf::Application::Options().show;
    if (!fromCommandLine.empty()) screen = fromCommandLine;
    if (screen.empty()) enabled(false);  // nothing to open: no per-frame look
}

void ShowScreen::Update() {
    // The in-level view has started and its level is in place.
    if (!GameView::I || !LevelRoot::I || !LevelRoot::I->content || LevelRoot::I->content->childCount() == 0)
        return;
    // Done before the name is looked at, so an unknown screen or a missing manager also ends the
    // attempt and the warning is logged only once.
    enabled(false);  // once
    // Only dialogs depend on the art set: "ShopDialog" becomes "ShopDialog_ios" in the pixel
    // style, while "EndView" has one name for both.
    const bool pixel = GameMaster::style != GameInfor::GC_HD;
    if (screen == "EndView") {
        if (ViewManager* vm = ViewManager::I.get()) vm->Open("EndView");
    } else if (screen == "ShopDialog" || screen == "SetDialog") {
        if (DialogManager* dm = DialogManager::I.get())
            dm->Open(pixel ? screen + "_ios" : screen, screen == "ShopDialog",
                     screen == "ShopDialog" ? "icon" : "");
    } else {
        lf::Log::Warning("ShowScreen: no screen named \"" + screen + "\"");
    }
}

namespace {
const auto kReg = lf::Register<ShowScreen>("ShowScreen").Field("screen", &ShowScreen::screen);
}
