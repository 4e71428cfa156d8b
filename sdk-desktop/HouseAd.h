#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sdk {

/// The desktop SDK's full-screen ad, a "house ad" for the game itself: a ragdoll tumbling onto
/// a blade, a countdown with a progress bar, then a close button. The small close button in the
/// corner works throughout; closing before the countdown ends counts as not watched (Fail).
/// The countdown runs on real time. Headless runs close the ad themselves when it ends.
class HouseAd : public lf::Component {
public:
    /// Opens the ad of `scene` for `seconds`; `autoClose` closes it when the countdown ends.
    static HouseAd& Show(const std::string& scene, double seconds, bool autoClose);

    const std::string& scene() const { return scene_; }
    /// Seconds of real time left on the countdown (0 once it ended).
    double remaining() const;
    bool finished() const { return remaining() <= 0.0; }
    /// The corner close button, and the one that appears when the countdown ends.
    lf::Button* skipButton() const { return skip_.get(); }
    lf::Button* closeButton() const { return close_.get(); }

    /// Closes the ad: watched to the end when the countdown is over, not watched before.
    void Close();
    /// Takes the ad off the screen without reporting anything (the SDK ended it).
    void Dismiss();

    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void Animate(double t);

    std::string scene_;
    double start_ = 0.0;
    double length_ = 0.0;
    bool autoClose_ = false;
    bool closed_ = false;
    lf::Ref<lf::Text> countdown_;
    lf::Ref<lf::Image> progress_;
    lf::Ref<lf::Button> skip_;
    lf::Ref<lf::Button> close_;
    lf::Ref<lf::RectTransform> figure_;
    lf::Ref<lf::Text> crunch_;
    std::vector<lf::Ref<lf::RectTransform>> limbs_;
};

}  // namespace sdk
