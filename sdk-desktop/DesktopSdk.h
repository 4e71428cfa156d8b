#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Ref.h"
#include "sdk-desktop/AnalyticsLog.h"
#include "sdk-desktop/SdkSettings.h"

namespace sdk {

/// The native ad and analytics SDK of the desktop build, registered with the native bridge as
/// the class "com.limbfall.sdk.DesktopSdk". It starts when that class is first bound in a run:
/// it reads "sdk.json" from the data folder, sends the remote configuration once
/// (OnGetConfigured) and starts loading the ads of its scenes. An ad becomes ready a load delay
/// later and reports onAdReady; a shown ad answers afterAd with {"scene","status"} when it ends
/// and the scene loads again. Time is the run's real time. A shown ad is a full-screen house
/// ad (see HouseAd). Analytics events go to
/// "analytics.jsonl" in the data folder.
class DesktopSdk : public lf::EngineModule {
public:
    static constexpr const char* kClassName = "com.limbfall.sdk.DesktopSdk";
    /// The native method names, as the controller template sets them.
    static constexpr const char* kShowAd = "showAd";
    static constexpr const char* kIsAdReady = "isAdReady";
    static constexpr const char* kLogEvent = "logEvent";
    static constexpr const char* kGetOnlineParams = "getOnlineParams";
    static constexpr const char* kShowRate = "showRate";
    static constexpr const char* kVibrate = "vibrate";
    static constexpr const char* kOpenIconBox = "openIconBox";
    /// Statuses besides "Success" and "Fail": no ad of that scene is loaded, another ad is on screen.
    static constexpr const char* kNotReady = "NotReady";
    static constexpr const char* kBusy = "Busy";

    DesktopSdk();

    /// The SDK of the running engine (started on demand), or null when no engine runs.
    static DesktopSdk* Current();

    const SdkSettings& settings() const { return settings_; }
    const AnalyticsLog& analytics() const { return analytics_; }

    // The native methods.
    void ShowAd(const std::string& scene, const std::string& para);
    bool IsAdReady(const std::string& scene);
    void LogEvent(const std::string& name, const std::string& json);
    std::string GetOnlineParams() const;
    void ShowRate(const std::string& json);
    void Vibrate(int strong, int milliseconds);
    void OpenIconBox();

    /// The scene of the ad on screen, if any.
    const std::optional<std::string>& showing() const { return showing_; }
    /// Ends the ad on screen: watched to its end (Success) or closed before (Fail), unless the
    /// settings force an outcome.
    void FinishAd(bool watchedToEnd);

    /// Whether a player sees the SDK's dialogs: default true in windowed runs. Otherwise a shown
    /// ad closes itself when its countdown ends, and the rating prompt and the icon box only log.
    bool interactive() const;
    void interactive(bool value) { interactive_ = value; }

    void BeginFrame() override;
    int order() const override { return 20; }

private:
    double Now() const;
    void StartLoading(const std::string& scene);
    void Report(const std::string& scene, const std::string& status);

    SdkSettings settings_;
    AnalyticsLog analytics_;
    std::map<std::string, double> loading_;  // scene -> real time it becomes ready
    std::map<std::string, bool> ready_;
    std::optional<std::string> showing_;
    double showingEnds_ = 0.0;
    lf::Ref<class HouseAd> overlay_;
    std::optional<bool> interactive_;
};

}  // namespace sdk
