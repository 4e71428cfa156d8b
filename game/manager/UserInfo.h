#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The persisted player record. Fields in declaration order, which is also the key order of the
/// save file. Flags are numbers, true exactly when 1.
struct UserInfo {
    /// 1 once the rating prompt has been shown.
    int32_t alreadyRate = 0;
    /// The level that plays next; starts at 1.
    int32_t lv = 1;
    /// Id of the skin in use.
    int32_t skinId = 0;
    /// Gold owned.
    int32_t goldNum = 0;
    /// Owned skin ids in the order gained; never shortened, an id may repeat.
    std::vector<int32_t> ownSkinIDs{0};
    /// Vibration switch: 1 on, 0 off.
    int32_t vibrateOpen = 1;
    /// Music switch: 1 on, 0 off.
    int32_t musicOpen = 1;
    /// Sound-effect switch: 1 on, 0 off.
    int32_t effectOpen = 1;

    friend bool operator==(const UserInfo&, const UserInfo&) = default;
};
