#pragma once

#include <optional>
#include <string>

#include "game/sdk/AdCallbacks.h"
#include "game/sdk/AdSingleton.h"
#include "game/sdk/Platform.h"

/// The one entry point of the game to the native ad and analytics SDK: ads per ad scene,
/// readiness, analytics events, online parameters, the rating prompt, vibration and the icon
/// box. Its creation fixes the platform and creates that platform's controller from its
/// template; every request writes one log line and goes to that controller. Reach it through
/// Ad::Singleton<AdPlatformSelect>::Instance() (null before the start scene has loaded).
///
/// Without a controller (its template missing) every request is a no-op: IsAdReady answers
/// false and GetOnlineValue the empty text.
class AdPlatformSelect : public Ad::Singleton<AdPlatformSelect> {
public:
    /// Resource path of the Android controller template.
    static const std::string Android_Path;
    /// Resource path of the iOS controller template.
    static const std::string IOS_Path;
    /// The platform in force; Defeault until a facade is created, Android from then on.
    static ::Platform Platform();
    static void Platform(::Platform value);
    /// An editor-only choice; nothing at run time reads it.
    ::Platform EditorPlatform = ::Platform::Defeault;

    /// Shows the ad of `scene`; later exactly one of the callbacks runs on the main thread
    /// (with the SDK off, `succ` runs before this returns). `para` is JSON text, usually "{}".
    void ShowAd(const std::string& scene, AdAction succ, AdAction fail, AdAction error,
                const std::string& para);
    /// Whether an ad for `scene` is ready; `onSuccess` runs once when it is (at once, or when
    /// the SDK reports readiness).
    bool IsAdReady(const std::string& scene, AdAction onSuccess);
    /// Sends the analytics event `scene` with the JSON payload `json`.
    void LogEvent(const std::string& scene, const std::string& json);
    /// The online parameters as JSON text: "" when there are none, nothing (absent) when the
    /// controller has no native class to ask.
    std::optional<std::string> GetOnlineValue();
    /// Opens the rating prompt; `json` is usually "{}".
    void PlayRate(const std::string& json);
    /// Vibrates the device: `strong` is the SDK's strength, `milliseconds` the length.
    void Vibrate(int strong, int milliseconds);
    /// Opens the icon box of further games.
    void OpenIconBox();

    /// The template path of a platform's controller; nothing for platforms without one.
    static std::optional<std::string> GetModelPath(::Platform platform);
    /// Creates the controller of the platform in force from its template, if there is one,
    /// and names it without "(Clone)" and spaces.
    void InitAdController();

protected:
    void Awake() override;
};
