#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/NativeBridge.h"
#include "game/sdk/AdCallbacks.h"
#include "game/sdk/AndroidConfig.h"

/// The Android ad controller: forwards the facade's requests to static methods of the native
/// SDK class, keeps the game's callbacks per ad scene until the SDK answers through the
/// messages afterAd, onAdReady and OnGetConfigured, and runs them on the main thread.
class AdController : public lf::Component {
public:
    /// Whether the native SDK is in use. Off: ads succeed at once, every scene is ready, and
    /// readiness notices, the remote configuration and the icon box are ignored.
    bool loadAd = false;
    /// The one live controller.
    static lf::Ref<AdController> I;
    /// Package-qualified name of the native SDK class.
    std::string AndroidClassName;
    /// Native method names: rating prompt, analytics event, vibration ("" = the device's own).
    std::string AndroidRateFunc;
    std::string AndroidEventFunc;
    std::string AndroidVibrateFunc;
    /// Name of the scene object; the native side addresses its messages to it.
    std::string ControllerName = "AdController";
    /// Native method names: readiness, showing an ad, the icon box, the online parameters.
    std::string AndroidIsAdReady;
    std::string AndroidShowAd;
    std::string AndroidIconBox;
    std::string AndroidGetConfig;
    /// Bound to AndroidClassName on the first frame; unbound before, or when the name is empty.
    lf::NativeClass androidClass;
    AdResultDict callBackDict;
    AdReadyDict OnADcallReadyBackDict;
    /// The remote configuration; defaults until the first OnGetConfigured.
    AndroidConfig androidConfig;

    void Awake() override;
    void Start() override;

    /// Keeps the callbacks under `scene` and asks the SDK to show the ad; with loadAd off the
    /// ad succeeds before this returns.
    void ShowAd(const std::string& scene, AdAction succ, AdAction fail, AdAction error,
                const std::string& para);
    /// True when an ad for `scene` can be shown now (then `onSuccess` runs at once); otherwise
    /// `onSuccess` waits for the SDK's onAdReady. Without a bound native class the scene
    /// counts as not ready.
    bool isAdReady(const std::string& scene, AdAction onSuccess);
    /// Logs an analytics event through the SDK.
    void Event(const std::string& name, const std::string& jsonStr);
    /// The online parameters text: "" when no method is set, nothing when no class is bound.
    std::optional<std::string> GetOnlineValue();
    void PlayRate(const std::string& jsonStr);
    /// With an empty AndroidVibrateFunc the device's default vibration runs instead.
    void Vibrate(int strong, int milliseconds);
    void OpenIconBox();

    // Messages from the native side.
    void afterAd(const std::string& json);
    void onAdReady(const std::string& scene);
    void OnGetConfigured(const std::string& json);
};
