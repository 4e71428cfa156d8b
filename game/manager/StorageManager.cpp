/*
 * Loads the player record once, keeps it in memory and writes it back whole after each change.
 * Init calls LoadInfo, which sorts the outcome of reading into fresh start, file kept aside, or
 * saving blocked; the setters, purchases and gold payments then alter the record and end in
 * SaveInfo. The flag saveBlocked_ links the two halves: once loading sets it, SaveInfo does
 * nothing for the rest of the run. Messages for the player queue in notices_ until a toast manager
 * exists.
 */
#include "game/manager/StorageManager.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/RegularFile.h"
#include "engine/ui/RectTransform.h"
#include "game/fw/MessageManager.h"
#include "game/manager/UserInfoFile.h"
#include "game/sdk/AdEvents.h"
#include "game/ui/GoldResCell.h"

lf::Ref<lf::RectTransform> StorageManager::MoneyAnimPos;

namespace {
// An empty string means the path has not been worked out yet. Being local to the function, it is
// constructed on first use, whatever the order in which other statics are initialised.
std::string& savePath() {
    static std::string p;
    return p;
}
// Clearing the path makes the next InfoSavePath call ask the data folder again.
const bool kReset = [] {
    lf::StaticResets::Add([] {
        savePath().clear();
        StorageManager::MoneyAnimPos.reset();
    });
    return true;
}();

// Eight digits, T, six digits and Z: 16 characters, well within the buffer, and without colons, so
// it can be part of a file name. Its resolution is one second, hence the counter in KeepAside.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    gmtime_r(&now, &t);
    char buf[32];
    std::strftime(buf, sizeof(buf), "%Y%m%dT%H%M%SZ", &t);
    return buf;
}
}  // namespace

const std::string& StorageManager::InfoSavePath() {
    std::string& p = savePath();
    if (p.empty()) p = (lf::DataFolder::Path() / "UserStorageInfo.json").string();
    return p;
}

void StorageManager::Init() {
    SingleCase<StorageManager>::Init();
    // The store always ends with a record, whatever loading met.
    try {
        userStorageInfo = LoadInfo();
    } catch (const std::exception& e) {
        lf::Log::Error(fmt::format("Save file {} could not be loaded ({}); playing on without it",
                                   InfoSavePath(), e.what()));
        // Nobody knows what state the file is in, so it must not be overwritten by the fresh
        // record.
        saveBlocked_ = true;
        userStorageInfo = UserInfo{};
    }
}

void StorageManager::KeepAside(const std::string& why, bool throughLinks) {
    // A regular file reached through a link is set aside beside itself, so the next save still goes
    // where the link points; anything else (a device, a FIFO) is never moved: the link itself is.
    std::string path = InfoSavePath();
    // If the links can't be followed, the path stays as it was and the rename applies to the link
    // itself.
    if (throughLinks) {
        try {
            path = lf::RegularFile::FollowLinks(path).string();
        } catch (const std::exception&) {
        }
    }
    std::string aside = path + ".corrupt-" + UtcStamp();
    // Looks for a free name, adding -1, -2 and so on, since a rename could replace an earlier
    // copy. symlink_status does not follow links, so a dangling link also counts as taken.
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(aside)); ++n)
        aside = path + ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
    // With an error code the rename reports failure instead of throwing, and the branch below can
    // block saving.
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        lf::Log::Error(fmt::format("Save file {} is unusable ({}) and could not be kept aside: {}", path, why,
                                   ec.message()));
        // Whatever is there stays untouched: it is not replaced either.
        saveBlocked_ = true;
        Notify("Your progress could not be read and will not be saved");
    } else {
        lf::Log::Warning(fmt::format("Save file {} is unusable ({}); kept aside as {}", path, why, aside));
    }
}

// Queues first and then tries to show, so a message raised while the scene is still loading is not
// lost.
void StorageManager::Notify(const std::string& text) {
    notices_.push_back(text);
    ShowNotices();
}

// Without a toast manager the queue is kept for a later call, such as the one in
// GameManager::Start. It is emptied once shown, so no message appears twice.
void StorageManager::ShowNotices() {
    if (notices_.empty() || !MessageManager::I) return;
    for (const std::string& n : notices_) MessageManager::I->Msg(n);
    notices_.clear();
}

// Returns a usable record in every handled case. KeepAside runs before the return, so a damaged
// file has been moved, or saving blocked, before any setter can write.
UserInfo StorageManager::LoadInfo() {
    const std::string& path = InfoSavePath();
    lf::RegularFile::ReadResult file;
    try {
        file = lf::RegularFile::Read(path, kMaxSaveBytes);
    } catch (const std::exception& e) {
        // Out of memory or the like: nothing was read, so nothing may be replaced.
        file.result = lf::RegularFile::Result::Unreadable;
        file.reason = e.what();
    }
    switch (file.result) {
        case lf::RegularFile::Result::Absent:
            return UserInfo{};
        case lf::RegularFile::Result::NotRegular:
            KeepAside(std::string("it is ") + file.reason + ", not a regular file", false);
            return UserInfo{};
        case lf::RegularFile::Result::TooLarge:
            KeepAside("it is too large: " + file.reason, true);
            return UserInfo{};
        case lf::RegularFile::Result::Unreadable:
            // Never set aside or overwritten: the file may be fine and only out of reach.
            lf::Log::Error(
                fmt::format("Save file {} cannot be read ({}); playing on without it, and it will not "
                            "be replaced in this run",
                            path, file.reason));
            // Set before the fresh record is returned; otherwise the first setter would replace a
            // file that may be intact.
            saveBlocked_ = true;
            Notify("Your progress could not be read and will not be saved");
            return UserInfo{};
        case lf::RegularFile::Result::Read:
            break;
    }
    UserInfoFile::ReadResult r = UserInfoFile::Read(file.text);
    // One bad key is enough to keep the whole file aside, yet the record that was read is still
    // returned below, so the usable keys carry over.
    if (!r.unusable.empty()) {
        std::string why;
        if (!r.parsed) {
            why = "not a JSON object";
        } else {
            why = "unusable keys:";
            for (auto& k : r.unusable) why += " " + k;
        }
        KeepAside(why, true);
    }
    return r.info;
}

void StorageManager::SaveInfo(const UserInfo& info) {
    // A save file that could not be read is left as it is; the record lives on in memory.
    if (saveBlocked_) return;
    const std::string& path = InfoSavePath();
    // An empty result means success; otherwise it holds the reason.
    std::string why = UserInfoFile::WriteAtomically(path, UserInfoFile::Write(info));
    if (!why.empty()) {
        lf::Log::Error(fmt::format("Cannot save {}: {}", path, why));
        // One toast per run of failures, not one per change.
        if (!saveFailing_) Notify("Your progress cannot be saved");
        // Two failures, a success and another failure give two toasts: the success clears the
        // flag, and the repeated failure finds it set.
        saveFailing_ = true;
    } else {
        saveFailing_ = false;
    }
}

void StorageManager::Save() {
    SaveInfo(userStorageInfo);
}

void StorageManager::SetCurrLv(int32_t value) {
    userStorageInfo.lv = value;
    Save();
}

void StorageManager::SetCurrSkinId(int32_t value) {
    userStorageInfo.skinId = value;
    Save();
}

void StorageManager::isAlreadyRate(bool value) {
    userStorageInfo.alreadyRate = value ? 1 : 0;
    Save();
}

void StorageManager::MusicSwitch(bool value) {
    userStorageInfo.musicOpen = value ? 1 : 0;
    Save();
}

void StorageManager::VibrateSwitch(bool value) {
    userStorageInfo.vibrateOpen = value ? 1 : 0;
    Save();
}

void StorageManager::EffectSwitch(bool value) {
    userStorageInfo.effectOpen = value ? 1 : 0;
    Save();
}

// The gold is booked only after the coins have landed, so until then the balance and the save file
// hold the old amount. Without a marker the animation is skipped and the payment goes on at once.
lf::Task StorageManager::AddGold(int32_t num, bool isNeedAnim) {
    if (isNeedAnim) {
        if (!MoneyAnimPos) {
            lf::Log::Warning("No AnimPos ！！！");
        } else {
            // Copies the position before the wait, so the animation does not depend on the marker
            // staying alive.
            glm::vec3 p = MoneyAnimPos->position();
            co_await AddGoldAnim(glm::vec2(p.x, p.y), 1.5f);
        }
    }
    userStorageInfo.goldNum = SaturatingAdd(userStorageInfo.goldNum, num);
    GoldResCell::I().Refresh();
    SaveInfo(userStorageInfo);
}

// The negative price is tested apart from CanBuySkin, which would also refuse it, so that it gets
// logged.
bool StorageManager::TryBuySkin(int32_t id, int32_t perice, const std::string& name) {
    if (perice < 0) {
        // A catalogue fault; selling would pay the buyer (and -INT32_MIN does not exist).
        lf::Log::Error(
            fmt::format("Skin {} ({}) has the negative price {}; it is not sold", id, name, perice));
        return false;
    }
    if (!CanBuySkin(perice)) return false;
    // CanBuySkin has ensured the price is covered, so the balance can't drop below zero: 300 gold
    // at a price of 250 leaves 50.
    userStorageInfo.goldNum = SaturatingAdd(userStorageInfo.goldNum, -perice);
    // The record's level is the game manager's level.
    AdEvents::Send(AdEvent::storeClaim, AdEvents::StoreClaim(userStorageInfo.lv, name));
    // The one save of the purchase happens in here, so the lowered gold and the new skin reach the
    // file in the same write.
    GainSkin(id);
    return true;
}

// The longer list is built in a copy and moved in, so running out of memory while appending leaves
// the owned list unchanged.
void StorageManager::GainSkin(int32_t id) {
    std::vector<int32_t> ids = userStorageInfo.ownSkinIDs;
    ids.push_back(id);
    userStorageInfo.ownSkinIDs = std::move(ids);
    Save();
}

bool StorageManager::ContainsSkin(int32_t id) const {
    for (int32_t s : userStorageInfo.ownSkinIDs)
        if (s == id) return true;
    return false;
}

// The product of two 32-bit values fits in 64 bits, so it is exact before clamping: 100000 times
// 100000 gives 2147483647.
int32_t StorageManager::SaturatingMul(int32_t a, int32_t b) {
    int64_t p = int64_t(a) * int64_t(b);
    if (p > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (p < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(p);
}

// Clamps at both ends: 2147483600 plus 100 gives 2147483647 instead of wrapping to a negative
// balance.
int32_t StorageManager::SaturatingAdd(int32_t a, int32_t b) {
    int64_t s = int64_t(a) + int64_t(b);
    if (s > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (s < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(s);
}
