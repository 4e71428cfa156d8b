#pragma once

#include <string>
#include <string_view>

/// The ad scene names the game requests.
struct AdScene {
    static constexpr std::string_view level = "level";
    static constexpr std::string_view refresh = "refresh";
    static constexpr std::string_view boost = "boost";
    static constexpr std::string_view store = "store";
};

/// The analytics event names the game sends.
struct AdEvent {
    static constexpr std::string_view startLevel = "startLevel";
    static constexpr std::string_view refreshLevel = "refreshLevel";
    static constexpr std::string_view completeLevel = "completeLevel";
    static constexpr std::string_view completeDialogShow = "completeDialogShow";
    static constexpr std::string_view boostAdReady = "boostAdReady";
    static constexpr std::string_view completeDialogClick = "completeDialogClick";
    static constexpr std::string_view completeDialogClose = "completeDialogClose";
    static constexpr std::string_view storeShow = "storeShow";
    static constexpr std::string_view storeClaim = "storeClaim";
    static constexpr std::string_view storeApply = "storeApply";
    /// The shop's close event: its ad scene name followed by "Close" ("storeClose" by default).
    static std::string StoreClose(std::string_view storeScenePara = AdScene::store);
};

/// Every analytics payload of the game, built in one place: compact JSON objects with their
/// keys in a fixed order. Inserted texts (skin names, the shop's source) are JSON-escaped, so
/// any name still gives a valid object; plain names come out unchanged.
class AdEvents {
public:
    /// startLevel: the stored level and the online flag.
    static std::string StartLevel(int level, bool onlineFlag);
    /// refreshLevel: the stored level.
    static std::string RefreshLevel(int level);
    /// completeLevel: the level, whole seconds played (see Duration) and the online flag.
    static std::string CompleteLevel(int level, int duration, bool onlineFlag);
    /// completeDialogShow, boostAdReady, completeDialogClose: the level just completed.
    static std::string CompleteDialogShow(int level);
    static std::string BoostAdReady(int level);
    static std::string CompleteDialogClose(int level);
    /// completeDialogClick from the normal and from the video (boost) button.
    static std::string CompleteDialogClickNormal(int level);
    static std::string CompleteDialogClickBoost(int level);
    /// storeShow: the stored level and the shop's open argument.
    static std::string StoreShow(int level, std::string_view source);
    /// The shop's close event (AdEvent::StoreClose); its source is always "icon".
    static std::string StoreClose(int level);
    /// storeClaim and storeApply: the stored level and the skin's name.
    static std::string StoreClaim(int level, std::string_view model);
    static std::string StoreApply(int level, std::string_view model);

    /// Whole seconds from a level's start to now (game clock seconds), truncated toward zero.
    static int Duration(double now, double levelStartTime);
    /// Sends an event through the facade, when there is one.
    static void Send(std::string_view name, const std::string& payload);
};
