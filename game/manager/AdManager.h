#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/NativeBridge.h"
#include "engine/time/Task.h"
#include "game/fw/Singleton.h"
#include "game/sdk/Platform.h"
#include "game/sdk/StageType.h"

/// The older, self-contained ad and analytics manager. Nothing in the game calls it (screens go
/// through AdPlatformSelect); in a scene it names its object "AdManager" and counts down the
/// interstitial gap. Its native object is never bound, so every native call is skipped, and a
/// rewarded video succeeds at once.
class AdManager : public Singleton<AdManager> {
public:
    /// HMS switches off the online-parameter read of GetValue.
    ::Platform Platform = ::Platform::Defeault;
    /// The native SDK object; never bound.
    lf::NativeClass jo;
    /// The callback of the last rewarded-video request; kept after it ran.
    std::function<void()> _videoCB;
    /// Whether ads and events are in use.
    bool ad = true;
    /// The pause to keep after an interstitial, seconds.
    float GapInterTime = 15.0f;
    /// The remaining pause, seconds; counts down each frame while above zero.
    float _gapInter = 0.0f;
    /// Whether the online parameter "Log_Show" equals "1".
    bool needShowLog = false;

    static void CadenceInitWith(const std::string& name);
    /// Reads "Log_Show" into needShowLog (unless the platform is HMS) and logs it.
    void GetValue();
    /// The online parameter `key`; nothing while the native object is absent.
    std::optional<std::string> GetOnlineValue(const std::string& key);
    void LogAll();
    static void ShowBanner(int pos);
    static void CloseBanner();
    static void ShowInterstitial(const std::string& type);
    /// True with ads off; otherwise the SDK's answer (false while the native object is absent).
    bool IsVideoLoaded();
    /// Plays a rewarded video on the registered manager: it succeeds at once.
    static void ShowVideo();
    /// Keeps `action` and plays a rewarded video; `action` runs before this returns.
    void ShowVideo(std::function<void()> action);
    /// Runs the kept video callback when `status` is "success" (lower case).
    void AfterPlayVideo(const std::string& status);
    /// Sends an event with an optional parameter object to the analytics back ends `stageType`.
    void LogEvent(const std::string& name, const std::optional<nlohmann::json>& dic, StageType stageType);
    void AfterPlayInterstitial(const std::string& type);
    void PhoneShake(int millisecond);
    void SetConfigVersion(const std::string& version);
    /// Stops the pending delayed config reads; on "success" reads the online parameters.
    void AfterFetchConfig(const std::string& status);
    void ShowSplash();
    /// Starts a delayed task: wait 3 seconds of game time, then ask the SDK to fetch its
    /// configuration. Nothing in the game starts it.
    void DelayGetConfig();

    void Start() override;
    void Update() override;

private:
    lf::Task DelayedFetch();
    std::vector<lf::Task> delayedConfigs_;
};
