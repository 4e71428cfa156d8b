#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>

namespace lf {
class Component;
}

/// A callback of the ad module; any callback may be empty.
using AdAction = std::function<void()>;
/// The callbacks of one shown ad: [0] success, [1] failure, [2] error.
using AdResultActions = std::array<AdAction, 3>;
/// Per ad scene (exact, case-sensitive names), the callbacks of its last ShowAd.
using AdResultDict = std::map<std::string, AdResultActions>;
/// Per ad scene, the callback waiting for that scene to become ready.
using AdReadyDict = std::map<std::string, AdAction>;

/// The answer handlers that both controllers share: an ad result runs the callbacks kept under
/// its scene, a readiness notice runs the callback waiting for its scene.
class AdCallbacks {
public:
    /// Handles the ad result text `json` ({"scene","status"}): "Success" runs the success
    /// callback, "Fail" the failure callback, any other status the error callback; then the
    /// scene's entry is removed, after the callback has returned or thrown (the exception goes
    /// on to the caller; the callback never runs again for this result). A text that does not parse is logged
    /// at error level and handled as a result for the empty scene. `owner` holds `dict`; when a callback
    /// destroys it at once, nothing touches the dictionary afterwards.
    static void AfterAd(lf::Component& owner, AdResultDict& dict, const std::string& json);
    /// Runs and removes the callback waiting for `scene` (removed also when it throws), or logs
    /// that none waits.
    static void OnAdReady(lf::Component& owner, AdReadyDict& dict, const std::string& scene);
};
