/*
 * Front for ads, analytics events and remote configuration. Many requests are logged and, where
 * `jo` is set, forwarded through it by method name; results come back through the After...
 * methods, which are registered as messages. Video requests end in AfterPlayVideo, which runs the
 * stored callback. A delayed configuration fetch is kept as a task until AfterFetchConfig cancels
 * what is pending and, on success, reads the values again.
 */
#include "game/manager/AdManager.h"

#include <fmt/format.h>

#include "engine/assets/Registry.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/time/Waits.h"

void AdManager::CadenceInitWith(const std::string& name) {
    lf::Log::Info("CadenceInitWith|" + name);
}

void AdManager::GetValue() {
    if (Platform == ::Platform::HMS) return;
    // A missing value compares unequal to "1", so it turns the flag off just as any other text
    // does.
    needShowLog = GetOnlineValue("Log_Show") == std::optional<std::string>("1");
    LogAll();
}

// Returns an empty optional when `jo` is unset; the log line shows that the same as an empty
// string, but callers can tell them apart.
std::optional<std::string> AdManager::GetOnlineValue(const std::string& key) {
    std::optional<std::string> value;
    if (jo) value = jo.CallString("GetOnlineValue", key);
    lf::Log::Info("GetOnlineValue " + key + " " + value.value_or(""));
    return value;
}

void AdManager::LogAll() {
    lf::Log::Info(std::string("needShowLog  ") + lf::BoolText(needShowLog));
}

void AdManager::ShowBanner(int pos) {
    lf::Log::Info("ShowBanner|" + std::to_string(pos));
}

void AdManager::CloseBanner() {
    lf::Log::Info("CloseBanner");
}

void AdManager::ShowInterstitial(const std::string& type) {
    lf::Log::Info("ShowInterstitial|" + type);
}

bool AdManager::IsVideoLoaded() {
    if (!ad) return true;
    return jo && jo.CallBool("isVideoLoaded");
}

void AdManager::ShowVideo() {
    lf::Log::Info("ShowVideo");
    I().AfterPlayVideo("success");
}

// The callback is stored before either path, since both report success at once: `action` has
// already run by the time this returns.
void AdManager::ShowVideo(std::function<void()> action) {
    _videoCB = std::move(action);
    if (!ad) {
        AfterPlayVideo("success");
        return;
    }
    lf::Log::Info("ShowVideo");
    ShowVideo();
}

// Any status other than "success" leaves the callback uncalled.
void AdManager::AfterPlayVideo(const std::string& status) {
    lf::Log::Info("AfterPlayVideo" + status);
    if (status == "success" && _videoCB) {
        auto action = _videoCB;  // the callback may request the next video
        action();
    }
}

// With `ad` off even the log line is skipped. `stageType` is forwarded only together with a
// dictionary.
void AdManager::LogEvent(const std::string& name, const std::optional<nlohmann::json>& dic,
                         StageType stageType) {
    if (!ad) return;
    if (dic) {
        // Writes compact JSON on one line. The replace handler substitutes invalid UTF-8 bytes,
        // where the library's default would throw.
        std::string text = dic->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        lf::Log::Info("LogEvent " + name + " " + text);
        if (jo) jo.Call("LogEvent", name, text, static_cast<int32_t>(stageType));
    } else {
        lf::Log::Info("LogEvent " + name);
        if (jo) jo.Call("LogEvent", name);
    }
}

// Restarts the gap whatever the status says; Update counts it down.
void AdManager::AfterPlayInterstitial(const std::string&) {
    _gapInter = GapInterTime;
}

void AdManager::PhoneShake(int millisecond) {
    lf::Log::Info("PhoneShake " + std::to_string(millisecond));
    if (ad && jo) jo.Call("PhoneShake", millisecond);
}

void AdManager::SetConfigVersion(const std::string& version) {
    lf::Log::Info("SetConfigVersion " + version);
    if (jo) jo.Call("SetConfigVersion", version);
}

void AdManager::AfterFetchConfig(const std::string& status) {
    // Pending fetches are dropped on failure as well, because an answer of either kind has
    // arrived.
    for (lf::Task& t : delayedConfigs_) t.Cancel();
    delayedConfigs_.clear();
    lf::Log::Info("AfterFetchConfig " + status);
    if (status != "success") return;
    lf::Log::Info("AfterGetValue");
    if (jo && ad) GetValue();
}

void AdManager::ShowSplash() {
    lf::Log::Info("showSplash");
    if (jo) jo.Call("showSplash");
}

void AdManager::DelayGetConfig() {
    // Finished tasks are pruned here so the list does not grow with each call; those still waiting
    // stay and run alongside the new one.
    std::erase_if(delayedConfigs_, [](const lf::Task& t) { return t.done() || t.canceled(); });
    delayedConfigs_.push_back(DelayedFetch());
}

lf::Task AdManager::DelayedFetch() {
    co_await lf::WaitForSeconds(3.0f);
    // Tested after the three-second wait, so what counts is the state of `jo` at that moment.
    if (jo) jo.Call("FetchConfig");
}

void AdManager::Start() {
    gameObject().name("AdManager");
}

void AdManager::Update() {
    // Stops once the gap reaches zero or just below, so compare it with `<= 0`, not with exact
    // zero.
    if (_gapInter > 0) _gapInter -= lf::Time::deltaTime();
}

namespace {
const auto kReg = lf::Register<AdManager>("AdManager")
                      .Field("Platform", &AdManager::Platform)
                      .Field("ad", &AdManager::ad)
                      .Field("GapInterTime", &AdManager::GapInterTime)
                      .Message("AfterPlayVideo", &AdManager::AfterPlayVideo)
                      .Message("AfterPlayInterstitial", &AdManager::AfterPlayInterstitial)
                      .Message("AfterFetchConfig", &AdManager::AfterFetchConfig);
}  // namespace
