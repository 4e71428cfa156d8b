// The screens one by one, in the real game: the in-level view's label, red dot and dialogs, the
// level-end view's choices, the shop and the settings, each driven by taps on screen.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/GameMaster.h"
#include "game/fw/AudioManager.h"
#include "game/fw/DialogManager.h"
#include "game/ui/EndView.h"
#include "game/ui/GameView.h"
#include "game/ui/RefreshGame.h"
#include "game/ui/Roulette.h"
#include "game/ui/SetDialog.h"
#include "game/ui/ShopCell.h"
#include "game/ui/ShopDialog.h"
#include "tests/game/ui/ScreensScene.h"

namespace screenstest {
namespace {

class Screens : public ScreensScene {
protected:
    std::string Label(const std::string& name) {
        lf::GameObject* go = Find(name);
        lf::Text* t = go ? go->GetComponentInChildren<lf::Text>() : nullptr;
        return t ? t->text() : std::string("<no text>");
    }
    bool Shown(const std::string& name) { return Find(name) != nullptr; }
    ShopCell* Cell(int skinId) {
        for (ShopCell* c : h().scene().FindObjectsOfType<ShopCell>())
            if (c->db.id == skinId) return c;
        return nullptr;
    }
    /// Opens the shop with the shop button and waits for its cells.
    ShopDialog* OpenShop() {
        Tap("BtnShop");
        StepUntil([&] { return Cell(9) != nullptr; }, 1.0);
        h().StepFrames(20);  // scaled in
        return h().scene().FindObjectOfType<ShopDialog>();
    }
    void CloseDialog() {
        Tap("BtnClose");
        h().StepFrames(30);
    }
    void TapIn(lf::GameObject& root, const std::string& name) {
        lf::GameObject* go = Find(name, &root.transform());
        ASSERT_NE(go, nullptr) << name;
        TapAt(ScreenCentre(*go));
    }
};

TEST_F(Screens, TheInLevelViewShowsTheLevelAndTheRedDotForAnAffordableSkinNotOwned) {
    Boot();
    EXPECT_EQ(Label("TxtLevel"), "Level 1");
    EXPECT_EQ(
        h().log().Count(
            "Ad_LogicLayer-->LogEvent(scene:startLevel,json{\"level\":1,\"enable_complete_dialog\":true})"),
        1);
    EXPECT_FALSE(Shown("RedDot"));  // 0 gold, only skin 0 owned

    StorageManager::Instance().AddGold(100, false);  // exactly skin 1's price
    GameView::I->RefreshRedDot();
    EXPECT_TRUE(Shown("RedDot"));
    StorageManager::Instance().GainSkin(1);  // owned skins never light it, however cheap
    GameView::I->RefreshRedDot();
    EXPECT_FALSE(Shown("RedDot"));
}

TEST_F(Screens, DialogsOpenUnderTheirArtSetNamesAndOnlyTheShopClosesOthers) {
    for (const char* style : {"hd", "pixel"}) {
        SCOPED_TRACE(style);
        Boot(kSdk, style);
        const std::string suffix = std::string(style) == "pixel" ? "_ios" : "";
        Tap("BtnSet");
        h().StepFrames(20);
        EXPECT_TRUE(DialogManager::I->IsOpen("SetDialog" + suffix));
        GameView::I->OnBtnShop();  // the open settings dialog's background covers the button
        h().StepFrames(20);
        EXPECT_TRUE(DialogManager::I->IsOpen("ShopDialog" + suffix));
        EXPECT_FALSE(DialogManager::I->IsOpen("SetDialog" + suffix));  // the shop closed it
        GameView::I->OnBtnSet();  // over the open shop (its background covers the button)
        h().StepFrames(20);
        EXPECT_TRUE(DialogManager::I->IsOpen("SetDialog" + suffix));
        EXPECT_TRUE(DialogManager::I->IsOpen("ShopDialog" + suffix));
    }
}

TEST_F(Screens, TheShopSellsAtTheExactPriceReskinsBothCharactersAndAsksForARatingOncePerInstallation) {
    Boot();
    StorageManager::Instance().AddGold(300, false);  // skin 1 (100) then skin 2 (200)
    ShopDialog* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ShopCell* ocean = Cell(1);
    ASSERT_NE(ocean, nullptr);
    auto* lockImage = ocean->btnLock->GetComponent<lf::Image>();
    EXPECT_EQ(lockImage->sprite(), GameManager::I->OnEnableBtnBG);  // 300 >= 100
    EXPECT_EQ(ocean->lockText->text(), "100");
    EXPECT_EQ(Cell(9)->btnLock->GetComponent<lf::Image>()->sprite(), GameManager::I->OnDisableBtnBG);

    TapIn(ocean->gameObject(), "BtnLock");
    EXPECT_EQ(GameManager::I->skinId(), 1);
    EXPECT_EQ(Gold(), 200);
    EXPECT_FALSE(ocean->btnLock->gameObject().activeSelf());  // worn: neither buy nor apply
    EXPECT_FALSE(ocean->btnApply->activeSelf());
    EXPECT_TRUE(Cell(0)->btnApply->activeSelf());  // the classic skin can be worn again
    EXPECT_EQ(h().log().CountContaining("Ad_LogicLayer-->PlayRate("), 1);

    // Both the preview and the level's character wear it.
    Human* preview = shop->gameObject().GetComponentInChildren<Human>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->body->sharedMaterial(), preview->skins[1].material);
    Human& level = Character();
    EXPECT_EQ(level.body->sharedMaterial(), level.skins[1].material);

    // Exactly affordable: 200 gold buys skin 2; no second rating prompt, not after a restart either.
    ShopCell* lime = Cell(2);
    EXPECT_EQ(lime->btnLock->GetComponent<lf::Image>()->sprite(), GameManager::I->OnEnableBtnBG);
    TapIn(lime->gameObject(), "BtnLock");
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(GameManager::I->skinId(), 2);
    EXPECT_EQ(h().log().CountContaining("Ad_LogicLayer-->PlayRate("), 1);

    const std::filesystem::path data = dataDir();
    Boot(kSdk, "", data);
    StorageManager::Instance().AddGold(300, false);
    OpenShop();
    TapIn(Cell(3)->gameObject(), "BtnLock");
    EXPECT_EQ(GameManager::I->skinId(), 3);
    EXPECT_EQ(h().log().CountContaining("Ad_LogicLayer-->PlayRate("), 0);

    // Applying an owned skin wears it and logs storeApply.
    TapIn(Cell(1)->gameObject(), "BtnApply");
    EXPECT_EQ(GameManager::I->skinId(), 1);
    EXPECT_EQ(h().log().CountContaining("scene:storeApply,json{\"level\":1,\"model\":\"Ocean\"}"), 1);
}

TEST_F(Screens, TheStoreRewardIsPaidOncePerLevelOverSeveralOpenings) {
    Boot();
    ShopDialog* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    lf::Button* store = shop->storeButton.get();
    ASSERT_TRUE(store->enabled()) << "the store ad was ready at the opening";
    EXPECT_EQ(store->gameObject().GetComponentInChildren<lf::Text>()->text(), "+100");
    Tap("BtnStore");
    ASSERT_TRUE(StepUntil([&] { return Gold() == 100; }, 4.0));
    h().StepFrames(5);
    EXPECT_FALSE(store->enabled());
    EXPECT_EQ(store->gameObject().GetComponentInChildren<lf::Text>()->text(), "0");
    CloseDialog();
    EXPECT_EQ(h().log().CountContaining("scene:storeClose,json{\"level\":1,\"source\":\"icon\"}"), 1);

    // Reopened in the same level, even after a restart: off, "0", nothing asked.
    Tap("BtnRefresh");
    h().StepSeconds(1.5);
    const int asked = h().log().CountContaining("IsAdReady(scene:store)");
    shop = OpenShop();
    EXPECT_FALSE(shop->storeButton->enabled());
    EXPECT_EQ(h().log().CountContaining("IsAdReady(scene:store)"), asked);
    Tap("BtnStore");
    h().StepSeconds(2.0);
    EXPECT_EQ(Gold(), 100);
    CloseDialog();

    // The next level gives it back.
    KillLevel(1);
    ASSERT_TRUE(StepUntil([&] { return CurrentView() == "EndView(Clone)" && Find("BtnFree"); }, 4.0));
    lf::Ref<lf::GameObject> level1(*CurrentLevel());
    Tap("BtnFree");
    ASSERT_TRUE(StepUntil([&] { return LevelLoaded(level1) && Gold() == 150; }, 6.0));
    EXPECT_EQ(GameManager::I->lv(), 2);
    EXPECT_FALSE(RefreshGame::Instance().GotGold);
    shop = OpenShop();
    EXPECT_TRUE(shop->storeButton->enabled());
}

TEST_F(Screens, ClosingTheShopDuringTheCoinFlightStillBooksTheGold) {
    Boot();
    OpenShop();
    Tap("BtnStore");
    // The ad lasts half a second; close the shop while its coins are in the air.
    ASSERT_TRUE(StepUntil([&] { return Find("MoneyAnim(Clone)") != nullptr; }, 3.0));
    h().StepFrames(3);
    EXPECT_EQ(Gold(), 0);  // booked only when the coins land
    CloseDialog();
    h().StepSeconds(3.0);
    EXPECT_EQ(Gold(), 100);
    EXPECT_EQ(h().log().CountLevel(lf::Log::Level::Error), 0);
}

TEST_F(Screens, TheSettingsSwitchesStoreAtOnceAndSoundOnRestartsTheMusic) {
    Boot();
    Tap("BtnSet");
    h().StepFrames(20);
    auto* set = h().scene().FindObjectOfType<SetDialog>();
    ASSERT_NE(set, nullptr);
    ASSERT_TRUE(Shown("BtnSoundOn"));
    EXPECT_FALSE(Shown("BtnSoundOff"));
    EXPECT_TRUE(Shown("BtnVibrateOn"));

    Tap("BtnSoundOn");  // sound off
    EXPECT_TRUE(AudioManager::I->effectMuted());
    EXPECT_TRUE(AudioManager::I->musicMuted());
    EXPECT_FALSE(StorageManager::Instance().EffectSwitch());
    EXPECT_FALSE(StorageManager::Instance().MusicSwitch());
    EXPECT_TRUE(Shown("BtnSoundOff"));
    EXPECT_FALSE(AudioManager::I->musicAudioSource->isPlaying());

    Tap("BtnSoundOff");  // sound on: "BGM" plays again
    EXPECT_FALSE(AudioManager::I->effectMuted());
    EXPECT_TRUE(StorageManager::Instance().MusicSwitch());
    EXPECT_TRUE(AudioManager::I->musicAudioSource->isPlaying());
    EXPECT_EQ(AudioManager::I->musicAudioSource->clip()->name(), "BGM");

    // A vibration press redraws only its own pair.
    Tap("BtnVibrateOn");
    EXPECT_FALSE(GameManager::I->vibrateStatus());
    EXPECT_TRUE(Shown("BtnVibrateOff"));
    EXPECT_TRUE(Shown("BtnSoundOn"));
    EXPECT_FALSE(Shown("BtnSoundOff"));
    Tap("BtnVibrateOff");
    EXPECT_TRUE(GameManager::I->vibrateStatus());
    EXPECT_NE(lftest::ReadFile(dataDir() / "UserStorageInfo.json").find("\"vibrateOpen\":1"),
              std::string::npos);
}

TEST_F(Screens, MutedEffectsWithMusicOnShowSoundOffAndPressingItTurnsBothOn) {
    Boot();
    AudioManager::I->effectMuted(true);  // as after a save file with mixed switches
    Tap("BtnSet");
    h().StepFrames(20);
    EXPECT_TRUE(Shown("BtnSoundOff"));
    Tap("BtnSoundOff");
    EXPECT_FALSE(AudioManager::I->effectMuted());
    EXPECT_FALSE(AudioManager::I->musicMuted());
    EXPECT_TRUE(AudioManager::I->musicAudioSource->isPlaying());
}

class EndScreens : public Screens {
protected:
    /// Wins level 1 and waits for the level-end view.
    EndView& ToEndView() {
        KillLevel(1);
        EXPECT_TRUE(StepUntil([&] { return CurrentView() == "EndView(Clone)" && Find("BtnFree"); }, 4.0));
        h().StepFrames(1);  // its first frame
        return *h().scene().FindObjectOfType<EndView>();
    }
};

TEST_F(EndScreens, AFailedBoostGivesTheChoiceBackAndTheWheelStartsAgainFromZero) {
    Boot(R"({"loadDelay": 0.2, "adLength": 0.5, "outcome": "Fail",
        "remoteConfig": {"enable_complete_dialog": true}})");
    EndView& end = ToEndView();
    EXPECT_EQ(Label("BtnFree"), "TAKE +50");
    Roulette& wheel = *end.roulette;
    ASSERT_TRUE(StepUntil([&] { return wheel.isOpen; }, 2.0));
    h().StepFrames(40);
    Tap("BtnVideo");
    EXPECT_FALSE(wheel.isOpen);
    EXPECT_FALSE(end.btn_Free->enabled());
    // The ad fails: both buttons as at the start, the video button waits for the next boost ad.
    ASSERT_TRUE(StepUntil([&] { return end.btn_Free->enabled(); }, 3.0));
    EXPECT_FALSE(end.btn_Video->enabled());
    EXPECT_EQ(end.btn_Video->GetComponent<lf::Image>()->sprite(), GameManager::I->OnDisableBtnBG);
    ASSERT_TRUE(StepUntil([&] { return wheel.isOpen; }, 3.0));
    float z = wheel.pointer->localEulerAngles().z;
    EXPECT_NEAR(z > 180.0f ? z - 360.0f : z, 0.0f, 6.0f);  // restarted from 0°
    EXPECT_TRUE(end.btn_Video->enabled());
    EXPECT_EQ(h().log().CountContaining("scene:boostAdReady,json{\"level\":1}"), 2);
    EXPECT_EQ(Gold(), 0);
}

TEST_F(EndScreens, ABoostOfferArrivingAfterTheNormalPressIsNotShown) {
    // The boost ad loads only 2.5 s after start, later than the normal press.
    Boot(R"({"loadDelay": 0.2, "adLength": 1.0, "outcome": "Success", "scenes": ["level", "refresh", "store"],
        "remoteConfig": {"enable_complete_dialog": true}})");
    EndView& end = ToEndView();
    lf::Ref<lf::GameObject> level1(*CurrentLevel());
    EXPECT_FALSE(end.btn_Video->enabled());
    Tap("BtnFree");
    h().StepSeconds(0.5);  // the boost ad, asked for by the view, becomes ready during the level ad
    EXPECT_FALSE(end.roulette->isOpen);
    EXPECT_FALSE(end.btn_Video->enabled());
    ASSERT_TRUE(StepUntil([&] { return LevelLoaded(level1) && Gold() == 50; }, 5.0));
    EXPECT_EQ(h().log().CountContaining("scene:boostAdReady"), 0);
}

TEST_F(EndScreens, TheShippedWheelAlwaysReadsASectorWhileItSwings) {
    for (const char* style : {"hd", "pixel"}) {
        SCOPED_TRACE(style);
        Boot(kSdk, style);
        EndView& end = ToEndView();
        ASSERT_TRUE(StepUntil([&] { return end.roulette->isOpen; }, 2.0));
        int outside = 0;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            h().StepFrames(1);
            if (end.roulette->GetPointNum() < 0) ++outside;
        }
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(h().log().CountContaining("Error Point"), 0);
    }
}

}  // namespace
}  // namespace screenstest
