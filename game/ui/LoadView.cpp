/*
 * Passes control straight on: Start asks the view manager for "GameView" and does nothing when
 * there is no manager.
 */
#include "game/ui/LoadView.h"

#include "engine/assets/Registry.h"
#include "engine/ui/Image.h"
#include "game/fw/ViewManager.h"

LoadView::LoadView() {
    isOpenEff = true;
    isCloseEff = true;
}

void LoadView::Start() {
    if (ViewManager* vm = ViewManager::I.get()) vm->Open("GameView");
}

namespace {
const auto kReg = lf::Register<LoadView>("LoadView").Base<BaseView>().Field("bar", &LoadView::bar);
}
