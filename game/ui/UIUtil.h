#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace lf {
class Button;
}

/// Effects the reward buttons share: a pulse that draws the eye, and a wait for the rewarded
/// ad behind a button.
class UIUtil {
public:
    /// The handle of one running pulse, shared by the pulse and its caller.
    struct UniAniHelper {
        /// The rest scale the pulse started from.
        glm::vec3 origin{1.0f};
        /// The caller sets it to end the pulse; the button keeps the scale it has then.
        bool isFinish = false;
    };

    /// Starts a pulse of `button` between `origin` (the zero vector stands for one) and `origin`
    /// × `max`, easing 0.3 of the way each frame, resting 200 ms of game time at each end. Runs by
    /// itself until `isFinish` is set, the button is destroyed or its component is disabled.
    static std::shared_ptr<UniAniHelper> Shake(lf::Button& button, glm::vec3 origin, float max);

    /// Asks the ad facade whether the ad of `scene` is ready; `finishAction` runs once when it
    /// is (at once, or when the SDK reports it). `button` is not used.
    static void CheckUntilAdReady(lf::Button* button, const std::string& scene,
                                  std::function<void()> finishAction);
};
