/*
 * Fronts the player store for the rest of the game and applies the start level and art style while
 * the scene comes up. It keeps no copy of the level, skin, rating flag or vibration switch: the
 * getters read the live record in StorageManager and the setters go through its saving calls.
 * Awake publishes the instance, settles the level and swaps the button sprites; Start, which runs
 * later, shows waiting notices, starts the music and replaces the shop icons. Both vibration
 * methods consult the stored switch before they act.
 */
#include "game/manager/GameManager.h"

#include <limits>

#include "engine/app/Application.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/ui/Sprite.h"
#include "game/art/GameMaster.h"
#include "game/fw/AudioManager.h"
#include "game/gameplay/LevelRoot.h"
#include "game/manager/StorageManager.h"
#include "game/sdk/AdPlatformSelect.h"

lf::Ref<GameManager> GameManager::I;

int32_t GameManager::lv() const {
    return StorageManager::Instance().userStorageInfo.lv;
}
void GameManager::lv(int32_t value) {
    StorageManager::Instance().SetCurrLv(value);
}
int32_t GameManager::skinId() const {
    return StorageManager::Instance().userStorageInfo.skinId;
}
void GameManager::skinId(int32_t value) {
    StorageManager::Instance().SetCurrSkinId(value);
}
// Only the number 1 counts as true, so a record holding 2 here reads as not yet rated.
bool GameManager::IsAlreadyRate() const {
    return StorageManager::Instance().userStorageInfo.alreadyRate == 1;
}
void GameManager::IsAlreadyRate(bool value) {
    StorageManager::Instance().isAlreadyRate(value);
}
bool GameManager::vibrateStatus() const {
    return StorageManager::Instance().userStorageInfo.vibrateOpen == 1;
}
void GameManager::vibrateStatus(bool value) {
    StorageManager::Instance().VibrateSwitch(value);
}

// 7 gives 8. The comparison comes before the addition because adding 1 to 2147483647 would
// overflow a signed integer, which is undefined.
int32_t GameManager::NextLv(int32_t value) {
    return value < std::numeric_limits<int32_t>::max() ? value + 1 : value;
}

// 5 gives 4, while 1, 0 and -3 all give 1. Testing before subtracting also keeps the smallest
// integer from underflowing.
int32_t GameManager::PrevLv(int32_t value) {
    return value > 1 ? value - 1 : 1;
}

void GameManager::UploadData() {
    StorageManager& s = StorageManager::Instance();
    s.SaveInfo(s.userStorageInfo);
}

// The values do not change; what counts is the side effect of the setters, which save the whole
// record. A player without a save file therefore gets one here, unless the store has blocked
// saving.
void GameManager::DownloadData() {
    lv(StorageManager::Instance().userStorageInfo.lv);
    skinId(StorageManager::Instance().userStorageInfo.skinId);
}

// Overwrites the pointers the buttons' looks are taken from, so the first set is no longer
// reachable through this object. An unset twin leaves its counterpart empty too.
void GameManager::SetIosButtonImage() {
    OnEnableBtnBG = OnEnableBtnBG_ios;
    OnDisableBtnBG = OnDisableBtnBG_ios;
    OnEnableVideoBG = OnEnableVideoBG_ios;
    OnDisableVideoBG = OnDisableVideoBG_ios;
    OnEnableMoneyBG = OnEnableMoneyBG_ios;
    OnDisableMoneyBG = OnDisableMoneyBG_ios;
    OnEnableBigMoneyBG = OnEnableBigMoneyBG_ios;
    OnDisableBigMoneyBG = OnDisableBigMoneyBG_ios;
    OnEnableFreeImage = OnEnableFreeImage_ios;
    OnDisableFreeImage = OnDisableFreeImage_ios;
}

// Entries are changed in place, so reordering the catalogue also changes which icon a skin gets:
// the third entry takes "SkinIcon/skin_2".
void GameManager::IosChangeIcon() {
    // By list position, whatever the entry's id; a missing icon leaves the entry without one.
    for (size_t i = 0; i < skinList.size(); ++i)
        skinList[i].icon = lf::Resources::Load<lf::Sprite>("SkinIcon/skin_" + std::to_string(i));
}

// The switch gates the camera shake as well as the vibration. The platform object and the level
// may each be absent, and one still works without the other.
void GameManager::VibrateLong() {
    if (!vibrateStatus()) return;
    if (AdPlatformSelect* f = Ad::Singleton<AdPlatformSelect>::Instance()) f->Vibrate(1000, 400);
    if (LevelRoot::I) LevelRoot::I->CameraShake(0.4f, 10.0f, 2.0f);
}

void GameManager::VibrateShort() {
    if (!vibrateStatus()) return;
    if (AdPlatformSelect* f = Ad::Singleton<AdPlatformSelect>::Instance()) f->Vibrate(1000, 15);
}

// Ids count up from 1 and are not handed out again by this instance, so an old id can't remove a
// newer listener.
int GameManager::OnUpdateDataAdd(std::function<void()> listener) {
    int id = nextListener_++;
    onUpdateData_[id] = std::move(listener);
    return id;
}

// An id that is unknown or already removed has no effect.
void GameManager::OnUpdateDataRemove(int id) {
    onUpdateData_.erase(id);
}

void GameManager::Awake() {
    I = lf::Ref<GameManager>(this);
    // `--level N` starts the game at that level, in the main game as in the level test scene.
    if (const int level = lf::Application::Options().level; level > 0) {
        lf::Log::Info(fmt::format("Starting at level {} (--level)", level));
        // This goes through the saving setter, so the level from the option replaces the stored
        // one and is still there in a later run without the option. It precedes DownloadData,
        // which then re-saves the new level.
        lv(level);
    }
    DownloadData();
    // The sprites are swapped already in Awake, before Start runs.
    if (GameMaster::style == GameInfor::GC_PIXEL) SetIosButtonImage();
}

void GameManager::Start() {
    // What the store found wrong with the save file while the scene loaded, now that toasts can show.
    StorageManager::Instance().ShowNotices();
    if (AudioManager::I) AudioManager::I->PlayMusic("BGM");
    if (GameMaster::style == GameInfor::GC_PIXEL) IosChangeIcon();
}

// Releases the listeners together with whatever their closures hold.
void GameManager::OnDestroy() {
    onUpdateData_.clear();
}

namespace {
// Ties the names known to the registry to the members. The listener map and its id counter are not
// registered, being state of the running game.
const auto kReg = lf::Register<GameManager>("GameManager")
                      .Field("status", &GameManager::status)
                      .Field("lvStartTime", &GameManager::lvStartTime)
                      .Field("impulse", &GameManager::impulse)
                      .Field("cutAll", &GameManager::cutAll)
                      .Field("skinList", &GameManager::skinList)
                      .Field("OnEnableBtnBG", &GameManager::OnEnableBtnBG)
                      .Field("OnDisableBtnBG", &GameManager::OnDisableBtnBG)
                      .Field("OnEnableVideoBG", &GameManager::OnEnableVideoBG)
                      .Field("OnDisableVideoBG", &GameManager::OnDisableVideoBG)
                      .Field("OnEnableMoneyBG", &GameManager::OnEnableMoneyBG)
                      .Field("OnDisableMoneyBG", &GameManager::OnDisableMoneyBG)
                      .Field("OnEnableBigMoneyBG", &GameManager::OnEnableBigMoneyBG)
                      .Field("OnDisableBigMoneyBG", &GameManager::OnDisableBigMoneyBG)
                      .Field("OnEnableFreeImage", &GameManager::OnEnableFreeImage)
                      .Field("OnDisableFreeImage", &GameManager::OnDisableFreeImage)
                      .Field("OnEnableBtnBG_ios", &GameManager::OnEnableBtnBG_ios)
                      .Field("OnDisableBtnBG_ios", &GameManager::OnDisableBtnBG_ios)
                      .Field("OnEnableVideoBG_ios", &GameManager::OnEnableVideoBG_ios)
                      .Field("OnDisableVideoBG_ios", &GameManager::OnDisableVideoBG_ios)
                      .Field("OnEnableMoneyBG_ios", &GameManager::OnEnableMoneyBG_ios)
                      .Field("OnDisableMoneyBG_ios", &GameManager::OnDisableMoneyBG_ios)
                      .Field("OnEnableBigMoneyBG_ios", &GameManager::OnEnableBigMoneyBG_ios)
                      .Field("OnDisableBigMoneyBG_ios", &GameManager::OnDisableBigMoneyBG_ios)
                      .Field("OnEnableFreeImage_ios", &GameManager::OnEnableFreeImage_ios)
                      .Field("OnDisableFreeImage_ios", &GameManager::OnDisableFreeImage_ios);
// The constant exists only so that its initialiser runs and adds the hook that drops the static
// instance when statics are reset.
const bool kReset = [] {
    lf::StaticResets::Add([] { GameManager::I.reset(); });
    return true;
}();
}  // namespace
