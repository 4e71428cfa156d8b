/*
 * Fills the shop with a cell for each catalogue skin and offers gold for a rewarded ad. Start
 * creates the cells, then Refresh redraws them and the characters, and InitStoreButton waits for
 * the ad. The GotGold flag of RefreshGame is shared by the button's set-up, the ready callback and
 * BuyGold, and stops a second reward. Callbacks that can outlive the dialog hold handles and
 * copied amounts rather than the dialog itself.
 */
#include "game/ui/ShopDialog.h"

#include "engine/assets/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/time/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/LevelRoot.h"
#include "game/manager/GameManager.h"
#include "game/manager/StorageManager.h"
#include "game/sdk/AdEvents.h"
#include "game/sdk/AdPlatformSelect.h"
#include "game/sdk/AdSingleton.h"
#include "game/ui/GameView.h"
#include "game/ui/GoldResCell.h"
#include "game/ui/RefreshGame.h"
#include "game/ui/ShopCell.h"
#include "game/ui/UIUtil.h"

namespace {
int CurrentLevel() {
    return GameManager::I ? GameManager::I->lv() : 1;
}

void SetChildSprite(lf::Button& button, const char* child, const std::shared_ptr<lf::Sprite>& sprite) {
    if (lf::Transform* t = button.transform().Find(child))
        if (auto* image = t->GetComponent<lf::Image>()) image->sprite(sprite);
}

// Direct children are tried first, so a label right under the button wins over one nested deeper;
// the search of the whole subtree is the fallback.
lf::Text* TextChild(lf::Button& button) {
    for (lf::Transform* child : button.transform().children())
        if (auto* text = child->GetComponent<lf::Text>()) return text;
    return button.gameObject().GetComponentInChildren<lf::Text>();
}

// The store reward is paid even when the shop is closed during the coin flight; only the redraw
// needs the dialog, so this coroutine is bound to nothing and checks its handle afterwards.
lf::Task PayStoreReward(lf::Ref<ShopDialog> dialog, int32_t amount) {
    co_await StorageManager::Instance().AddGold(amount, true);
    if (ShopDialog* d = dialog.get()) {
        // The new gold can make more skins affordable, and the button set-up turns the used-up
        // button off, which also ends its pulse.
        d->Refresh();
        d->InitStoreButton();
    }
}
}  // namespace

void ShopDialog::Start() {
    AdEvents::Send(AdEvent::storeShow, AdEvents::StoreShow(CurrentLevel(), arg));
    if (lf::GameObject* tpl = cellPrefab.get(); tpl && popup && GameManager::I) {
        for (const SkinDb& skin : GameManager::I->skinList) {
            lf::GameObject& cell = lf::Instantiate(*tpl, popup.get());
            if (ShopCell* c = cell.GetComponent<ShopCell>()) c->db = skin;
        }
    } else {
        lf::Log::Warning("ShopDialog has no cell template, cell parent or skin catalogue");
    }
    // Only now does each cell have its db, and Refresh finds the cells by searching the dialog's
    // children, so it has to follow the loop.
    Refresh();
    InitStoreButton();
    GoldResCell::I().transform().SetAsLastSibling();  // drawn above the dialog
}

void ShopDialog::Refresh() {
    for (ShopCell* cell : gameObject().GetComponentsInChildren<ShopCell>()) cell->Refresh();
    if (Human* preview = gameObject().GetComponentInChildren<Human>()) preview->UpdateSkin();
    // A level behind the dialog is optional; when one has content, its characters take the new
    // skin too.
    if (LevelRoot* root = LevelRoot::I.get(); root && root->content)
        for (Human* h : root->content->gameObject().GetComponentsInChildren<Human>()) h->UpdateSkin();
    if (GameView* view = GameView::I.get()) view->RefreshRedDot();
    if (GameManager* gm = GameManager::I.get()) gm->UploadData();
}

void ShopDialog::InitStoreButton() {
    lf::Button* button = storeButton.get();
    if (!button) return;
    GameManager* gm = GameManager::I.get();
    if (lf::Text* t = TextChild(*button)) t->text("0");
    if (gm) {
        if (auto* bg = button->GetComponent<lf::Image>()) bg->sprite(gm->OnDisableBtnBG);
        SetChildSprite(*button, "ImgMoney", gm->OnDisableBigMoneyBG);
        SetChildSprite(*button, "ImgVideo", gm->OnDisableVideoBG);
    }
    button->enabled(false);
    if (RefreshGame::Instance().GotGold) return;  // this level's store reward is used up

    // The ad may become ready long after this call, so the callback takes a button handle and the
    // amount by value and does not touch the dialog.
    lf::Ref<lf::Button> ref(*button);
    const int32_t gold = storeAddGold;
    UIUtil::CheckUntilAdReady(button, storeScenePara, [ref, gold] {
        lf::Button* b = ref.get();
        // Checked again because the reward may have been used between the request and the ad being
        // ready.
        if (!b || RefreshGame::Instance().GotGold) return;
        b->enabled(true);
        // With the default amount of 100 the label reads "+100".
        if (lf::Text* t = TextChild(*b)) t->text(fmt::format("+{0}", gold));
        if (GameManager* g = GameManager::I.get()) {
            if (auto* bg = b->GetComponent<lf::Image>()) bg->sprite(g->OnEnableBtnBG);
            SetChildSprite(*b, "ImgMoney", g->OnEnableBigMoneyBG);
            SetChildSprite(*b, "ImgVideo", g->OnEnableVideoBG);
        }
        UIUtil::Shake(*b, glm::vec3(0.0f), 1.2f);
    });
    lf::Ref<ShopDialog> self(this);
    button->onClick.AddListener([self] {
        if (self) self->BuyGold();
    });
}

void ShopDialog::BuyGold() {
    RefreshGame& flags = RefreshGame::Instance();
    // The button is not disabled while the ad runs, so a second press ends here.
    if (flags.GotGold) return;
    flags.GotGold = true;  // before the ad: a failed or cancelled ad also uses up the reward
    AdPlatformSelect* facade = Ad::Singleton<AdPlatformSelect>::Instance();
    if (!facade) return;
    lf::Ref<ShopDialog> self(this);
    // Copied so that the payment needs nothing from the dialog, which may be gone when the ad
    // ends.
    const int32_t amount = storeAddGold;
    facade->ShowAd(
        std::string(AdScene::store), [self, amount] { PayStoreReward(self, amount); }, {}, {}, "{}");
}

void ShopDialog::OnClose() {
    // Takes back the raise in Start; as first sibling the counter is drawn behind the others.
    GoldResCell::I().transform().SetAsFirstSibling();
    AdEvents::Send(AdEvent::StoreClose(storeScenePara), AdEvents::StoreClose(CurrentLevel()));
}

namespace {
const auto kReg = lf::Register<ShopDialog>("ShopDialog")
                      .Base<BaseDialog>()
                      .Field("popup", &ShopDialog::popup)
                      .Field("storeButton", &ShopDialog::storeButton)
                      .Field("cellPrefab", &ShopDialog::cellPrefab)
                      .Field("storeScenePara", &ShopDialog::storeScenePara)
                      .Field("storeAddGold", &ShopDialog::storeAddGold)
                      .Method("BuyGold", &ShopDialog::BuyGold);
}  // namespace
