/*
 * Builds the analytics payloads as JSON text and passes finished events to the ad facade. The
 * builders keep no state and send nothing: a caller makes a payload, with Duration supplying the
 * seconds for CompleteLevel, and hands it to Send with an event name.
 */
#include "game/sdk/AdEvents.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "game/sdk/AdPlatformSelect.h"
#include "game/sdk/SdkJson.h"

std::string AdEvent::StoreClose(std::string_view storeScenePara) {
    return std::string(storeScenePara) + "Close";
}

std::string AdEvents::StartLevel(int level, bool onlineFlag) {
    // Doubled braces print as single ones, and a bool prints as true or false, which is valid
    // JSON: level 3 with the flag on gives {"level":3,"enable_complete_dialog":true}.
    return fmt::format("{{\"level\":{0},\"enable_complete_dialog\":{1}}}", level, onlineFlag);
}

std::string AdEvents::RefreshLevel(int level) {
    return "{\"level\":" + std::to_string(level) + "}";
}

std::string AdEvents::CompleteLevel(int level, int duration, bool onlineFlag) {
    return fmt::format("{{\"level\":{0},\"duration\":{1},\"enable_complete_dialog\":{2}}}", level, duration,
                       onlineFlag);
}

std::string AdEvents::CompleteDialogShow(int level) {
    return fmt::format("{{\"level\":{0}}}", level);
}

std::string AdEvents::BoostAdReady(int level) {
    return fmt::format("{{\"level\":{0}}}", level);
}

std::string AdEvents::CompleteDialogClose(int level) {
    return fmt::format("{{\"level\":{0}}}", level);
}

std::string AdEvents::CompleteDialogClickNormal(int level) {
    return fmt::format("{{\"level\":{0},\"button\":\"normal\"}}", level);
}

std::string AdEvents::CompleteDialogClickBoost(int level) {
    return fmt::format("{{\"level\":{0},\"button\":\"boost\"}}", level);
}

std::string AdEvents::StoreShow(int level, std::string_view source) {
    // The source is free text, so it is escaped; a raw quote in it would end the JSON string
    // early.
    return "{\"level\":" + std::to_string(level) + ",\"source\":\"" + SdkJson::Escape(source) + "\"}";
}

std::string AdEvents::StoreClose(int level) {
    return fmt::format("{{\"level\":{0},\"source\":\"icon\"}}", level);
}

std::string AdEvents::StoreClaim(int level, std::string_view model) {
    return "{\"level\":" + std::to_string(level) + ",\"model\":\"" + SdkJson::Escape(model) + "\"}";
}

std::string AdEvents::StoreApply(int level, std::string_view model) {
    return "{\"level\":" + std::to_string(level) + ",\"model\":\"" + SdkJson::Escape(model) + "\"}";
}

// 65.9 seconds give 65, and a start 0.5 seconds after now gives 0.
int AdEvents::Duration(double now, double levelStartTime) {
    double seconds = std::trunc(now - levelStartTime);
    // The negated test also catches NaN, which fails any comparison and so gives the minimum. Both
    // limits are settled before the cast, which is undefined out of range.
    if (!(seconds > -2147483648.0)) return std::numeric_limits<int>::min();
    if (!(seconds < 2147483647.0)) return std::numeric_limits<int>::max();
    return int(seconds);
}

void AdEvents::Send(std::string_view name, const std::string& payload) {
    // Without a facade the event is dropped silently.
    if (AdPlatformSelect* facade = Ad::Singleton<AdPlatformSelect>::Instance())
        facade->LogEvent(std::string(name), payload);
}
