#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/time/Task.h"
#include "game/fw/SingleCase.h"
#include "game/manager/UserInfo.h"

/// The player data store: the one live record of the run, loaded on first access and written
/// back whole, before the changing call returns, after every change.
///
/// Saving is atomic (a temporary file replaced by rename), so a crash at any moment leaves the
/// old record or the new one. A save file that exists but is unusable in part or whole is kept
/// aside as "UserStorageInfo.json.corrupt-<UTC time>" before anything is written, and the store
/// starts from the fresh values for what was unusable. File-system errors are logged and the game
/// goes on with the changed record in memory; the next save tries again.
namespace lf {
class RectTransform;
}

class StorageManager : public SingleCase<StorageManager> {
public:
    /// Starting point of the flying coins: the marker (MoneyAnimReport) registered last.
    static lf::Ref<lf::RectTransform> MoneyAnimPos;

    /// The data folder joined with "UserStorageInfo.json"; fixed when the store is first used.
    static const std::string& InfoSavePath();

    /// The live record; set once, when the store is created.
    UserInfo userStorageInfo;

    /// The record read from the save file, or a fresh one when there is none.
    UserInfo LoadInfo();
    /// Writes `info` to the save file.
    void SaveInfo(const UserInfo& info);
    /// Writes the live record.
    void Save();

    int32_t GetCurrLv() const { return userStorageInfo.lv; }
    void SetCurrLv(int32_t value);
    int32_t GetCurrSkinId() const { return userStorageInfo.skinId; }
    void SetCurrSkinId(int32_t value);
    int32_t GetOwnGold() const { return userStorageInfo.goldNum; }

    /// The rating prompt has been shown (alreadyRate is 1).
    bool isAlreadyRate() const { return userStorageInfo.alreadyRate == 1; }
    void isAlreadyRate(bool value);
    bool MusicSwitch() const { return userStorageInfo.musicOpen == 1; }
    void MusicSwitch(bool value);
    bool VibrateSwitch() const { return userStorageInfo.vibrateOpen == 1; }
    void VibrateSwitch(bool value);
    bool EffectSwitch() const { return userStorageInfo.effectOpen == 1; }
    void EffectSwitch(bool value);

    /// Adds `num` gold: with `isNeedAnim`, after three coins have flown from MoneyAnimPos to the
    /// gold counter; then books it, refreshes the counter and saves. The one way gold is paid.
    lf::Task AddGold(int32_t num, bool isNeedAnim);
    /// The flying-coin animation from the point `pos` (window pixels) to the gold counter, the
    /// first coin flying `animDur` seconds; completes when every coin has landed.
    lf::Task AddGoldAnim(glm::vec2 pos, float animDur);

    /// True when the gold owned is at least `perice`.
    bool CanBuySkin(int32_t perice) const { return userStorageInfo.goldNum >= perice; }
    /// Buys skin `id` for `perice` gold when the gold suffices: lowers the gold, logs the
    /// "storeClaim" event with the skin's `name`, gains the skin (which saves). False, with no
    /// effect at all, when the gold is short.
    bool TryBuySkin(int32_t id, int32_t perice, const std::string& name);
    /// Adds `id` to the owned skins (also when owned already) and saves.
    void GainSkin(int32_t id);
    /// True when `id` is among the owned skins.
    bool ContainsSkin(int32_t id) const;

    /// Adds two gold amounts without overflowing: the result stays within the 32-bit limits.
    static int32_t SaturatingAdd(int32_t a, int32_t b);

protected:
    void Init() override;

private:
    void KeepAside(const std::string& why);
};
