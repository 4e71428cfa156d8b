#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
/// starts from the fresh values for what was unusable; so is anything at the path that is not a
/// regular file (never opened, never deleted) and a file over kMaxSaveBytes (never read whole).
/// A save file the game may not read is neither set aside nor replaced: the run plays on from a
/// fresh record in memory and the player is told. A save file that is a symbolic link is written
/// through the link. Save errors are logged, told to the player once per run of failures, and
/// the game goes on with the changed record in memory; the next save tries again.
namespace lf {
class RectTransform;
}

class StorageManager : public SingleCase<StorageManager> {
public:
    /// Starting point of the flying coins: the marker (MoneyAnimReport) registered last.
    static lf::Ref<lf::RectTransform> MoneyAnimPos;

    /// The data folder joined with "UserStorageInfo.json"; fixed when the store is first used.
    static const std::string& InfoSavePath();

    /// The largest save file that is read (a record is about 100 bytes); bytes.
    static constexpr size_t kMaxSaveBytes = 1 << 20;

    /// The live record; set once, when the store is created.
    UserInfo userStorageInfo;

    /// The record read from the save file, or a fresh one when there is none.
    UserInfo LoadInfo();
    /// Writes `info` to the save file.
    void SaveInfo(const UserInfo& info);
    /// Writes the live record.
    void Save();
    /// True when the save file could not be read: it is then never replaced in this run.
    bool SaveBlocked() const { return saveBlocked_; }
    /// Shows the messages for the player about the save file as toasts, once a toast manager
    /// exists (they wait until then).
    void ShowNotices();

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

    /// True when `perice` is a price (not negative) and the gold owned is at least that.
    bool CanBuySkin(int32_t perice) const { return perice >= 0 && userStorageInfo.goldNum >= perice; }
    /// Buys skin `id` for `perice` gold when the gold suffices: lowers the gold, logs the
    /// "storeClaim" event with the skin's `name`, gains the skin (which saves). False, with no
    /// effect at all, when the gold is short; also for a negative price, which is logged as an
    /// error (a fault in the catalogue).
    bool TryBuySkin(int32_t id, int32_t perice, const std::string& name);
    /// Adds `id` to the owned skins (also when owned already) and saves.
    void GainSkin(int32_t id);
    /// True when `id` is among the owned skins.
    bool ContainsSkin(int32_t id) const;

    /// Adds two gold amounts without overflowing: the result stays within the 32-bit limits.
    static int32_t SaturatingAdd(int32_t a, int32_t b);
    /// Multiplies two gold amounts without overflowing: the result stays within the 32-bit limits.
    static int32_t SaturatingMul(int32_t a, int32_t b);

protected:
    void Init() override;

private:
    void KeepAside(const std::string& why, bool throughLinks);
    void Notify(const std::string& text);

    bool saveBlocked_ = false;
    bool saveFailing_ = false;
    std::vector<std::string> notices_;
};
