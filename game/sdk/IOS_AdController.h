#pragma once

#include <string>

#include "game/sdk/AdCallbacks.h"
#include "game/sdk/AdSingleton.h"

/// The iOS ad controller. Its requests cross nothing to the native side; only its two answer
/// handlers, on the object named ControllerName, are live.
class IOS_AdController : public Ad::Singleton<IOS_AdController> {
public:
    /// Name of the scene object; the target of the native side's messages.
    std::string ControllerName = "AdManager";
    /// Names of the handlers that receive ad results and readiness notices.
    std::string _AfterAd = "AfterAd";
    std::string _OnAdReady = "OnAdReady";
    /// The online parameters of an iOS build, as JSON text; the facade answers it unchanged.
    std::string AndroidGetConfig;
    AdResultDict callBackDict;
    AdReadyDict OnADcallReadyBackDict;

    void ShowAd(const std::string& scene, AdAction succ, AdAction fail, AdAction error,
                const std::string& para);
    /// Always true; `success` does not run.
    bool IsAdReady(const std::string& scene, AdAction success);
    void LogEvent(const std::string& scene, const std::string& json);
    void ShowRate(const std::string& json);
    void Vibrate(int strong, int millisons);
    void ShowIconBox();

    // Messages from the native side.
    void AfterAd(const std::string& json);
    void OnAdReady(const std::string& scene);

protected:
    void Awake() override;
};
