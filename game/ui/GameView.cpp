/*
 * Drives the start and the restart of a level from the heads-up view and sends its buttons on to
 * ads and dialogs. Start launches StartLevel, a coroutine that prepares the label, red dot and
 * analytics, waits for LevelRoot::Init, and only then sets the game status, wires the icon-box
 * button and resets the RefreshGame flags. The restart button takes a shorter path: the ad's
 * answer leads to Restart, which calls LevelRoot::Init again without passing through StartLevel.
 */
#include "game/ui/GameView.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/art/GameMaster.h"
#include "game/fw/AudioManager.h"
#include "game/fw/DialogManager.h"
#include "game/gameplay/GameOnlineJson.h"
#include "game/gameplay/LevelRoot.h"
#include "game/manager/GameManager.h"
#include "game/manager/StorageManager.h"
#include "game/sdk/AdEvents.h"
#include "game/sdk/AdPlatformSelect.h"
#include "game/sdk/AdSingleton.h"
#include "game/ui/GoldResCell.h"
#include "game/ui/RefreshGame.h"

lf::Ref<GameView> GameView::I;

GameView::GameView() {
    isOpenEff = true;
    isCloseEff = true;
}

bool GameView::isRefreshLevel() const {
    return RefreshGame::Instance().isRefreshGame;
}
void GameView::isRefreshLevel(bool value) {
    RefreshGame::Instance().isRefreshGame = value;
}

// The returned task is not kept, so nothing here waits for the level to be ready.
void GameView::Start() {
    StartLevel();
}

lf::Task GameView::StartLevel() {
    I = lf::Ref<GameView>(this);
    if (AudioManager* audio = AudioManager::I.get()) audio->PlayMusic("BGM");
    GameManager* gm = GameManager::I.get();
    const int level = gm ? gm->lv() : 1;
    if (lf::Text* t = txtLv.get()) t->text("Level " + std::to_string(level));
    RefreshRedDot();

    AdPlatformSelect* facade = Ad::Singleton<AdPlatformSelect>::Instance();
    // A missing facade and a missing online value both end up as nullopt, which the log line below
    // turns into empty text.
    std::optional<std::string> online = facade ? facade->GetOnlineValue() : std::nullopt;
    lf::Log::Info(online.value_or("") + "在线参数");
    GameOnlineJson record = GameOnlineJson::Parse(online);
    const std::string flag = record.FlagText();
    lf::Log::Info(flag + "在线参数");
    AdEvents::Send(AdEvent::startLevel, AdEvents::StartLevel(level, record.enable_complete_dialog));

    // What follows runs once Init's task has finished, so status does not turn true over a
    // half-built level. With no LevelRoot there is nothing to await and the sequence goes straight
    // on.
    if (LevelRoot* root = LevelRoot::I.get()) co_await root->Init();

    if (gm) gm->status = true;
    InitMoreButton();
    GoldResCell& gold = GoldResCell::I();
    gold.enabled(true);
    gold.transform().SetAsFirstSibling();  // drawn beneath the views and dialogs
    isRefreshLevel(false);
    RefreshGame::Instance().GotGold = false;
}

// The dot is switched off first, so a missing GameManager or a shop with nothing affordable leaves
// it hidden. The loop stops at the first skin that is neither owned nor too dear, since one is
// enough.
void GameView::RefreshRedDot() {
    lf::GameObject* dot = redDotShop.get();
    if (!dot) return;
    dot->SetActive(false);
    if (!GameManager::I) return;
    StorageManager& store = StorageManager::Instance();
    for (const SkinDb& skin : GameManager::I->skinList) {
        if (store.ContainsSkin(skin.id)) continue;
        if (store.CanBuySkin(skin.priece)) {
            dot->SetActive(true);
            return;
        }
    }
}

void GameView::InitMoreButton() {
    lf::Button* more = moreBtn.get();
    if (!more) return;
    // The listener captures nothing and looks the facade up at press time, so it depends neither
    // on this view nor on a facade existing now.
    more->onClick.AddListener([] {
        if (AdPlatformSelect* facade = Ad::Singleton<AdPlatformSelect>::Instance()) facade->OpenIconBox();
    });
}

void GameView::OnBtnRefresh() {
    AdEvents::Send(AdEvent::refreshLevel, AdEvents::RefreshLevel(GameManager::I ? GameManager::I->lv() : 1));
    // The ad may answer long after the press, so the callback reaches the view through a Ref and
    // does nothing when that yields null.
    lf::Ref<GameView> self(this);
    auto restart = [self] {
        if (GameView* v = self.get()) v->Restart();
    };
    if (AdPlatformSelect* facade = Ad::Singleton<AdPlatformSelect>::Instance())
        facade->ShowAd(std::string(AdScene::refresh), restart, restart, restart, "{}");
    else
        restart();  // without the facade no ad can answer; the restart goes on at once
}

void GameView::Restart() {
    if (LevelRoot* root = LevelRoot::I.get()) root->Init();
    isRefreshLevel(true);
}

void GameView::OnBtnSet() {
    // Every style other than GC_HD gets the "_ios" dialog; OnBtnShop chooses in the same way.
    if (DialogManager* dm = DialogManager::I.get())
        dm->Open(GameMaster::style == GameInfor::GC_HD ? "SetDialog" : "SetDialog_ios", false, "");
}

void GameView::OnBtnShop() {
    if (DialogManager* dm = DialogManager::I.get())
        dm->Open(GameMaster::style == GameInfor::GC_HD ? "ShopDialog" : "ShopDialog_ios", true, "icon");
}

namespace {
const auto kReg = lf::Register<GameView>("GameView")
                      .Base<BaseView>()
                      .Field("txtLv", &GameView::txtLv)
                      .Field("redDotShop", &GameView::redDotShop)
                      .Field("moreBtn", &GameView::moreBtn)
                      .Method("OnBtnRefresh", &GameView::OnBtnRefresh)
                      .Method("OnBtnSet", &GameView::OnBtnSet)
                      .Method("OnBtnShop", &GameView::OnBtnShop);
// The comma expression makes the Add call part of an initialiser, which registers the reset during
// static initialisation.
const bool kReset = (lf::StaticResets::Add([] { GameView::I.reset(); }), true);
}  // namespace
