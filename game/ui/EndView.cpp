/*
 * Drives the screen shown after a completed level, where the player moves on normally or watches
 * an ad for a multiplied reward. Start wires the buttons through InitButtons; the video button
 * stays off until the ad readiness check calls OnBoostReady, which also starts the wheel, and
 * Update then shows the current payout. Pressing either button sets pressed_, which makes a late
 * ready callback do nothing. If the ad does not pay out, InitButtons runs again and resets the
 * screen. Deferred callbacks hold a Ref to the view and test it, because the view may be gone by
 * then.
 */
#include "game/ui/EndView.h"

#include <algorithm>

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/fw/AudioManager.h"
#include "game/fw/MessageManager.h"
#include "game/fw/ViewManager.h"
#include "game/gameplay/KillCam.h"
#include "game/gameplay/LevelRoot.h"
#include "game/manager/GameManager.h"
#include "game/manager/StorageManager.h"
#include "game/sdk/AdEvents.h"
#include "game/sdk/AdPlatformSelect.h"
#include "game/sdk/AdSingleton.h"
#include "game/ui/GoldResCell.h"
#include "game/ui/ReplayView.h"
#include "game/ui/Roulette.h"

namespace {
constexpr int kGoldPerLevel = 25;

// Gives null when either the child or its image is missing; callers keep the result in a Ref and
// test it before use.
lf::Image* ImageAt(lf::Button& button, const char* path) {
    lf::Transform* t = button.transform().Find(path);
    return t ? t->GetComponent<lf::Image>() : nullptr;
}
}  // namespace

EndView::EndView() {
    isOpenEff = true;
    isCloseEff = true;
}

// The stored level has already moved on when this view is shown, hence the minus one. Without a
// GameManager the result is 0.
int EndView::CompletedLevel() const {
    return GameManager::I ? GameManager::I->lv() - 1 : 0;
}
// Based on the stored level, not the completed one: with level 4 stored the reward is 4 * 25 =
// 100. Without a GameManager it is 25.
int EndView::PlainReward() const {
    return StorageManager::SaturatingMul(GameManager::I ? GameManager::I->lv() : 1, kGoldPerLevel);
}

void EndView::Start() {
    if (AudioManager* audio = AudioManager::I.get()) audio->StopMusic();
    // The wheel rests until an ad is ready; StartRoulttte turns it on again.
    if (Roulette* r = roulette.get()) r->enabled(false);
    AdEvents::Send(AdEvent::completeDialogShow, AdEvents::CompleteDialogShow(CompletedLevel()));
    InitButtons();
    GoldResCell& gold = GoldResCell::I();
    gold.enabled(true);
    gold.transform().SetAsLastSibling();  // drawn above the view
}

void EndView::InitReplayButtons() {
    // Without recorded clips there is nothing to replay or save, so both buttons stay visible but
    // cannot be pressed.
    const bool held = KillCam::I && !KillCam::I->Clips().empty();
    lf::Ref<EndView> self(this);
    if (lf::Button* b = btn_Replay.get()) {
        // InitButtons can run several times for one view. Without this removal each run would add
        // another listener and one press would act repeatedly.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (self) self->OnBtnReplay();
        });
        b->interactable(held);
    }
    if (lf::Button* b = btn_SaveGif.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (self) self->OnBtnSaveGif();
        });
        b->interactable(held);
    }
}

void EndView::OnBtnReplay() {
    if (ReplayView* r = replay.get()) r->Open();
}

void EndView::OnBtnSaveGif() {
    KillCam* cam = KillCam::I.get();
    if (!cam) return;
    std::string error;
    // An empty name signals failure, and the reason is then in error. The player gets a message
    // either way, but only a failure is logged.
    const std::string name = cam->SaveGif(error);
    const std::string message = name.empty() ? "Could not save the GIF: " + error : "Saved " + name;
    if (name.empty()) lf::Log::Warning("Kill cam: " + message);
    if (MessageManager* m = MessageManager::I.get()) m->Msg(message);
}

void EndView::InitButtons() {
    // Clears the press of a previous attempt; otherwise OnBoostReady would return early and the
    // video button would stay off after a failed ad.
    pressed_ = false;
    InitReplayButtons();
    GameManager* gm = GameManager::I.get();
    lf::Ref<EndView> self(this);
    if (lf::Button* free = btn_Free.get()) {
        free->enabled(true);
        if (auto* label = free->GetComponent<lf::Text>())
            label->text(fmt::format("TAKE +{0}", PlainReward()));
        free->onClick.RemoveAllListeners();
        free->onClick.AddListener([self] {
            if (self) self->OnBtnFree();
        });
    }
    // The free button is wired before this point, so a view without a video button can still be
    // left.
    lf::Button* video = btn_Video.get();
    if (!video) {
        lf::Log::Warning("EndView has no video button");
        return;
    }
    // Replaces any videoText set by content with the text found below the button.
    videoText = lf::Ref<lf::Text>(video->gameObject().GetComponentInChildren<lf::Text>());
    video->onClick.RemoveAllListeners();
    video->onClick.AddListener([self] {
        if (self) self->OnBtnVideo();
    });
    video->enabled(false);
    money_ = lf::Ref<lf::Image>(ImageAt(*video, "ImgMoney"));
    video_ = lf::Ref<lf::Image>(ImageAt(*video, "ImgVideo"));
    free_ = lf::Ref<lf::Image>(ImageAt(*video, "ImgVideo/Free"));
    // The button and its icons get their disabled look here; OnBoostReady swaps the same four
    // images to the enabled sprites.
    if (gm) {
        if (auto* bg = video->GetComponent<lf::Image>()) bg->sprite(gm->OnDisableBtnBG);
        if (money_) money_->sprite(gm->OnDisableBigMoneyBG);
        if (video_) video_->sprite(gm->OnDisableVideoBG);
        if (free_) free_->sprite(gm->OnDisableFreeImage);
    }
    UIUtil::CheckUntilAdReady(video, std::string(AdScene::boost), [self] {
        if (self) self->OnBoostReady();
    });
}

void EndView::OnBoostReady() {
    // The ad may become ready after a button was pressed. Going on would re-enable the video
    // button and restart the wheel while the view is already being left.
    if (pressed_) return;
    AdEvents::Send(AdEvent::boostAdReady, AdEvents::BoostAdReady(CompletedLevel()));
    StartRoulttte();
    lf::Button* video = btn_Video.get();
    if (!video) return;
    video->enabled(true);
    // The handle is kept so that OnBtnVideo can end the shaking.
    helper = UIUtil::Shake(*video, glm::vec3(0.0f), 1.2f);
    if (GameManager* gm = GameManager::I.get()) {
        if (auto* bg = video->GetComponent<lf::Image>()) bg->sprite(gm->OnEnableBtnBG);
        if (money_) money_->sprite(gm->OnEnableBigMoneyBG);
        if (video_) video_->sprite(gm->OnEnableVideoBG);
        if (free_) free_->sprite(gm->OnEnableFreeImage);
    }
}

void EndView::StartRoulttte() {
    if (Roulette* r = roulette.get()) {
        r->enabled(true);
        r->isOpen = true;
    }
}

void EndView::OnBtnFree() {
    pressed_ = true;
    // Both buttons go off together, so a second press cannot start the other way out as well.
    if (btn_Video) btn_Video->enabled(false);
    if (btn_Free) btn_Free->enabled(false);
    AdEvents::Send(AdEvent::completeDialogClick, AdEvents::CompleteDialogClickNormal(CompletedLevel()));
    if (LevelRoot* root = LevelRoot::I.get()) root->EnterLevelAdScene();
}

void EndView::OnBtnVideo() {
    pressed_ = true;
    if (helper) helper->isFinish = true;
    if (btn_Video) btn_Video->enabled(false);
    if (btn_Free) btn_Free->enabled(false);
    int multiplier = 1;
    if (Roulette* r = roulette.get()) {
        // The wheel is stopped before its value is read, so the multiplier is the one under the
        // pointer at the press. Clearing isOpen also keeps Update from changing the label
        // afterwards.
        r->enabled(false);
        r->isOpen = false;
        multiplier = r->GetPointNum();
        // Outside the sectors (only a layout swinging past ±180° can get there): the smallest
        // multiplier of the wheel, so a watched ad still pays a boost.
        if (multiplier < 0)
            multiplier = r->paras.empty() ? 1 : *std::min_element(r->paras.begin(), r->paras.end());
    }
    AdEvents::Send(AdEvent::completeDialogClick, AdEvents::CompleteDialogClickBoost(CompletedLevel()));
    // Fixed before the ad starts and captured by value: a plain reward of 100 with multiplier 3
    // pays 300, whatever changes while the ad runs.
    const int amount = StorageManager::SaturatingMul(PlainReward(), multiplier);
    lf::Ref<EndView> self(this);
    // Used when no ad can be shown and for the two callbacks that do not pay, so the player gets
    // working buttons back.
    auto again = [self] {
        if (self) self->InitButtons();
    };
    AdPlatformSelect* facade = Ad::Singleton<AdPlatformSelect>::Instance();
    if (!facade) {
        lf::Log::Warning("No ad facade: the boost cannot be shown");
        again();
        return;
    }
    facade->ShowAd(
        std::string(AdScene::boost),
        [self, amount] {
            if (self) self->PayBoost(amount);
        },
        again, again, "{}");
}

lf::Task EndView::PayBoost(int amount) {
    // The next view opens only after the animated payment has finished. From here on only the
    // manager is used, not this view.
    co_await StorageManager::Instance().AddGold(amount, true);
    if (ViewManager* vm = ViewManager::I.get()) vm->Open("GameView");
}

void EndView::Update() {
    Roulette* r = roulette.get();
    // While the wheel is closed the label keeps its last text, so the amount chosen at the press
    // stays readable.
    if (!r || !r->isOpen) return;
    lf::Text* t = videoText.get();
    if (!t) return;
    if (btn_Video && btn_Video->enabled())
        t->text(fmt::format("+{0}", StorageManager::SaturatingMul(PlainReward(), r->GetPointNum())));
    else
        t->text("0");
}

void EndView::OnDestroy() {
    // The facade can already be gone when the view is destroyed; the close event is then skipped.
    if (Ad::Singleton<AdPlatformSelect>::Instance())
        AdEvents::Send(AdEvent::completeDialogClose, AdEvents::CompleteDialogClose(CompletedLevel()));
}

namespace {
// Content may leave any of these references unset: the methods above test each one before using
// it.
const auto kReg = lf::Register<EndView>("EndView")
                      .Base<BaseView>()
                      .Field("btn_Free", &EndView::btn_Free)
                      .Field("btn_Video", &EndView::btn_Video)
                      .Field("roulette", &EndView::roulette)
                      .Field("videoText", &EndView::videoText)
                      .Field("btn_Replay", &EndView::btn_Replay)
                      .Field("btn_SaveGif", &EndView::btn_SaveGif)
                      .Field("replay", &EndView::replay);
}  // namespace
