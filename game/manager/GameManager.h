#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/manager/SkinDb.h"

namespace lf {
class Sprite;
}

/// The game manager: tuning values, the skin catalogue, the button sprites of both art sets,
/// and accessors for the stored level, skin, rating flag and vibration switch, each reading the
/// player record or writing through the store (so every write reaches the save file at once).
class GameManager : public lf::Component {
public:
    /// The registered instance (the last one created wins).
    static lf::Ref<GameManager> I;

    /// Set true each time the in-level view has loaded a level; nothing reads it.
    bool status = true;
    /// Game time at which the current level started loading, seconds.
    float lvStartTime = 0.0f;
    /// Contact impulse magnitude above which a body part is cut and its character dies.
    float impulse = 40.0f;
    /// When true, a death cuts every body part of the character.
    bool cutAll = false;
    /// The skin catalogue in shop order.
    std::vector<SkinDb> skinList;

    // Usable / not-usable looks of the reward and buy buttons, then their pixel-style twins.
    std::shared_ptr<lf::Sprite> OnEnableBtnBG, OnDisableBtnBG, OnEnableVideoBG, OnDisableVideoBG,
        OnEnableMoneyBG, OnDisableMoneyBG, OnEnableBigMoneyBG, OnDisableBigMoneyBG, OnEnableFreeImage,
        OnDisableFreeImage;
    std::shared_ptr<lf::Sprite> OnEnableBtnBG_ios, OnDisableBtnBG_ios, OnEnableVideoBG_ios,
        OnDisableVideoBG_ios, OnEnableMoneyBG_ios, OnDisableMoneyBG_ios, OnEnableBigMoneyBG_ios,
        OnDisableBigMoneyBG_ios, OnEnableFreeImage_ios, OnDisableFreeImage_ios;

    /// The stored level number (starts at 1).
    int32_t lv() const;
    void lv(int32_t value);
    /// The stored skin in use.
    int32_t skinId() const;
    void skinId(int32_t value);
    /// The rating prompt has been shown.
    bool IsAlreadyRate() const;
    void IsAlreadyRate(bool value);
    /// The vibration switch.
    bool vibrateStatus() const;
    void vibrateStatus(bool value);

    /// The level after `value`; the highest level number (2147483647) has none and stays.
    static int32_t NextLv(int32_t value);
    /// The level before `value`; level numbers start at 1, so 1 and below give 1.
    static int32_t PrevLv(int32_t value);

    /// Writes the store's record to the save file.
    void UploadData();
    /// Re-assigns the stored level and skin through the store (writing the file twice).
    void DownloadData();
    /// Copies the ten pixel-style sprites into their counterparts.
    void SetIosButtonImage();
    /// Replaces each catalogue icon by "SkinIcon/skin_" + its list position.
    void IosChangeIcon();

    /// The long vibration of a death (1000 for 400 ms) and the camera shake, while vibration is on.
    void VibrateLong();
    /// The short vibration of a dead part hitting the floor (1000 for 15 ms), while vibration is on.
    void VibrateShort();

    /// A notification list others may join and leave; nothing raises it.
    int OnUpdateDataAdd(std::function<void()> listener);
    void OnUpdateDataRemove(int id);
    size_t OnUpdateDataCount() const { return onUpdateData_.size(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::map<int, std::function<void()>> onUpdateData_;
    int nextListener_ = 1;
};
