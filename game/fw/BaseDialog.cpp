/*
 * Runs a dialog's hooks around its opening and closing. The first frame calls OnOpen and holds the
 * close button back for btnCloseDelay seconds; Close calls OnClose and then hands the dialog's
 * object to the DialogManager, which does the actual removal. The registration at the end exposes
 * the fields and Close by name.
 */
#include "game/fw/BaseDialog.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/fw/DialogManager.h"
#include "game/fw/TimeUtil.h"

namespace {
constexpr float kButtonScaleSeconds = 0.3f;
}

void BaseDialog::Close() {
    OnClose();
    if (DialogManager* dm = DialogManager::I.get()) dm->Close(gameObject());
}

void BaseDialog::Start() {
    OnOpen();
    lf::GameObject* btn = goBnClose.get();
    if (!btn) return;
    if (btnCloseDelay > 0.0f) {
        btn->SetActive(false);
        btn->transform().localScale(glm::vec3(0.0f));
        // The timer can outlast the dialog, so the callback carries a reference it can test
        // instead of the raw pointer.
        lf::Ref<lf::GameObject> ref = goBnClose;
        TimeUtil::SetTimeout(
            [ref] {
                lf::GameObject* b = ref.get();
                if (!b) return;  // the dialog has gone meanwhile
                b->SetActive(true);
                lf::Tweens::Scale(b->transform(), glm::vec3(1.0f), kButtonScaleSeconds);
            },
            btnCloseDelay);
    } else {
        btn->SetActive(true);
    }
}

namespace {
const auto kReg = lf::Register<BaseDialog>("BaseDialog")
                      .Field("arg", &BaseDialog::arg)
                      .Field("isOpenEff", &BaseDialog::isOpenEff)
                      .Field("isCloseEff", &BaseDialog::isCloseEff)
                      .Field("goBnClose", &BaseDialog::goBnClose)
                      .Field("btnCloseDelay", &BaseDialog::btnCloseDelay)
                      .Method("Close", &BaseDialog::Close);
}  // namespace
