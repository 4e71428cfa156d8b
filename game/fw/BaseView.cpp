/*
 * Runs a view's OnOpen on its first frame, and on Close runs OnClose before the ViewManager, if
 * there is one, is asked to close.
 */
#include "game/fw/BaseView.h"

#include "engine/assets/Registry.h"
#include "game/fw/ViewManager.h"

void BaseView::Close() {
    OnClose();
    if (ViewManager* vm = ViewManager::I.get()) vm->Close();
}

void BaseView::Start() {
    OnOpen();
}

namespace {
const auto kReg = lf::Register<BaseView>("BaseView")
                      .Field("isOpenEff", &BaseView::isOpenEff)
                      .Field("isCloseEff", &BaseView::isCloseEff)
                      .Method("Close", &BaseView::Close);
}  // namespace
