/*
 * Draws one skin of the shop and handles its two presses, buying and wearing. Awake connects the
 * buttons; from then on both presses act on db, set the worn skin in GameManager and ask the
 * parent ShopDialog to redraw, which comes back here through Refresh. Refresh remembers nothing
 * between calls: it works out the look from the ownership and gold in StorageManager and the worn
 * skin in GameManager.
 */
#include "game/ui/ShopCell.h"

#include "engine/assets/Registry.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/art/GameMaster.h"
#include "game/manager/GameManager.h"
#include "game/manager/StorageManager.h"
#include "game/sdk/AdEvents.h"
#include "game/sdk/AdPlatformSelect.h"
#include "game/sdk/AdSingleton.h"
#include "game/ui/ShopDialog.h"

void ShopCell::Awake() {
    InitLockBtn();
    if (lf::GameObject* apply = btnApply.get())
        if (auto* b = apply->GetComponent<lf::Button>()) {
            b->onClick.RemoveAllListeners();
            // The handler holds a handle, not a raw pointer, so a press after the cell is
            // destroyed does nothing. It reads db at the press, because the shop fills db only
            // after the cell exists.
            lf::Ref<ShopCell> self(this);
            b->onClick.AddListener([self] {
                if (self) self->OnBtnApply();
            });
        }
}

void ShopCell::InitLockBtn() {
    lf::Button* lock = btnLock.get();
    if (!lock) return;
    lockText = lf::Ref<lf::Text>(lock->gameObject().GetComponentInChildren<lf::Text>());
    lf::Ref<ShopCell> self(this);
    lock->onClick.AddListener([self] {
        if (self) self->Buy();
    });
}

// A bought skin is worn at once. The whole list is redrawn because the lower gold can change which
// other cells are affordable, and the skin worn before gets its apply button back.
void ShopCell::Buy() {
    // Not enough gold: nothing happens and nothing is said.
    if (!StorageManager::Instance().TryBuySkin(db.id, db.priece, db.name)) return;
    GameManager* gm = GameManager::I.get();
    if (!gm) return;
    gm->skinId(db.id);
    if (!gm->IsAlreadyRate()) {
        gm->IsAlreadyRate(true);  // the first purchase only, across restarts
        if (AdPlatformSelect* facade = Ad::Singleton<AdPlatformSelect>::Instance()) facade->PlayRate("{}");
    }
    RefreshList();
}

void ShopCell::Refresh() {
    const bool pixel = GameMaster::style != GameInfor::GC_HD;
    StorageManager& store = StorageManager::Instance();
    lf::Image* bg = iconBg.get();
    // The not-owned look and hidden buttons come first; the owned branch then overrides them, so
    // no button of an earlier state stays visible.
    if (bg) {
        if (pixel)
            bg->sprite(notBuySpr);
        else
            bg->color(notBuyColor);
    }
    if (icon) icon->sprite(db.icon);
    if (iconGray) iconGray->sprite(db.icon);
    if (btnApply) btnApply->SetActive(false);
    if (btnNoClaim) btnNoClaim->SetActive(false);
    if (btnLock) btnLock->gameObject().SetActive(false);

    if (store.ContainsSkin(db.id)) {
        if (icon) icon->fillAmount(1.0f);
        if (bg) {
            if (pixel)
                bg->sprite(applySpr);
            else
                bg->color(applyColor);
        }
        // The worn skin gets no apply button; without a GameManager no owned skin does.
        if (btnApply && GameManager::I && GameManager::I->skinId() != db.id) btnApply->SetActive(true);
        return;
    }

    lf::Button* lock = btnLock.get();
    if (!lock) return;
    lock->gameObject().SetActive(true);
    if (lockText) lockText->text(std::to_string(db.priece));
    if (icon) icon->fillAmount(1.0f);
    // The button stays pressable when the gold is short; only the sprites below change to the
    // disabled look, and TryBuySkin refuses the press.
    lock->enabled(true);
    GameManager* gm = GameManager::I.get();
    if (!gm) return;
    const bool affordable = store.CanBuySkin(db.priece);
    if (auto* image = lock->GetComponent<lf::Image>())
        image->sprite(affordable ? gm->OnEnableBtnBG : gm->OnDisableBtnBG);
    if (lf::Transform* m = lock->transform().Find("Money"))
        if (auto* image = m->GetComponent<lf::Image>())
            image->sprite(affordable ? gm->OnEnableMoneyBG : gm->OnDisableMoneyBG);
}

void ShopCell::RefreshList() {
    if (ShopDialog* dialog = gameObject().GetComponentInParent<ShopDialog>()) dialog->Refresh();
}

void ShopCell::OnBtnApply() {
    if (GameManager* gm = GameManager::I.get()) {
        // Set before the redraw, since the Refresh of an owned cell compares its id with this
        // value.
        gm->skinId(db.id);
        RefreshList();
        AdEvents::Send(AdEvent::storeApply, AdEvents::StoreApply(gm->lv(), db.name));
    }
}

namespace {
const auto kReg = lf::Register<ShopCell>("ShopCell")
                      .Field("iconBg", &ShopCell::iconBg)
                      .Field("iconGray", &ShopCell::iconGray)
                      .Field("icon", &ShopCell::icon)
                      .Field("btnApply", &ShopCell::btnApply)
                      .Field("btnNoClaim", &ShopCell::btnNoClaim)
                      .Field("btnLock", &ShopCell::btnLock)
                      .Field("lockText", &ShopCell::lockText)
                      .Field("applyColor", &ShopCell::applyColor)
                      .Field("notBuyColor", &ShopCell::notBuyColor)
                      .Field("applySpr", &ShopCell::applySpr)
                      .Field("notBuySpr", &ShopCell::notBuySpr);
}  // namespace
