#include "game/manager/StorageManager.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/RectTransform.h"
#include "game/manager/UserInfoFile.h"
#include "game/sdk/AdEvents.h"
#include "game/ui/GoldResCell.h"

lf::Ref<lf::RectTransform> StorageManager::MoneyAnimPos;

namespace {
std::string& savePath() {
    static std::string p;
    return p;
}
const bool kReset = [] {
    lf::StaticResets::Add([] {
        savePath().clear();
        StorageManager::MoneyAnimPos.reset();
    });
    return true;
}();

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
    userStorageInfo = LoadInfo();
}

void StorageManager::KeepAside(const std::string& why) {
    const std::string& path = InfoSavePath();
    std::string aside = path + ".corrupt-" + UtcStamp();
    for (int n = 1; std::filesystem::exists(aside); ++n) aside = path + ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec)
        lf::Log::Error(fmt::format("Save file {} is unusable ({}) and could not be kept aside: {}", path, why,
                                   ec.message()));
    else
        lf::Log::Warning(fmt::format("Save file {} is unusable ({}); kept aside as {}", path, why, aside));
}

UserInfo StorageManager::LoadInfo() {
    const std::string& path = InfoSavePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return UserInfo{};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        KeepAside("it cannot be read");
        return UserInfo{};
    }
    std::stringstream ss;
    ss << in.rdbuf();
    in.close();
    UserInfoFile::ReadResult r = UserInfoFile::Read(ss.str());
    if (!r.unusable.empty()) {
        std::string why;
        if (!r.parsed) {
            why = "not a JSON object";
        } else {
            why = "unusable keys:";
            for (auto& k : r.unusable) why += " " + k;
        }
        KeepAside(why);
    }
    return r.info;
}

void StorageManager::SaveInfo(const UserInfo& info) {
    const std::string& path = InfoSavePath();
    std::string why = UserInfoFile::WriteAtomically(path, UserInfoFile::Write(info));
    if (!why.empty()) lf::Log::Error(fmt::format("Cannot save {}: {}", path, why));
}

void StorageManager::Save() { SaveInfo(userStorageInfo); }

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

lf::Task StorageManager::AddGold(int32_t num, bool isNeedAnim) {
    if (isNeedAnim) {
        if (!MoneyAnimPos) {
            lf::Log::Warning("No AnimPos ！！！");
        } else {
            glm::vec3 p = MoneyAnimPos->position();
            co_await AddGoldAnim(glm::vec2(p.x, p.y), 1.5f);
        }
    }
    userStorageInfo.goldNum = SaturatingAdd(userStorageInfo.goldNum, num);
    GoldResCell::I().Refresh();
    SaveInfo(userStorageInfo);
}

bool StorageManager::TryBuySkin(int32_t id, int32_t perice, const std::string& name) {
    if (userStorageInfo.goldNum < perice) return false;
    userStorageInfo.goldNum = SaturatingAdd(userStorageInfo.goldNum, -perice);
    // The record's level is the game manager's level.
    AdEvents::Send(AdEvent::storeClaim, AdEvents::StoreClaim(userStorageInfo.lv, name));
    GainSkin(id);
    return true;
}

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

int32_t StorageManager::SaturatingAdd(int32_t a, int32_t b) {
    int64_t s = int64_t(a) + int64_t(b);
    if (s > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (s < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(s);
}
