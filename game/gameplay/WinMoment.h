#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Human;

/// The level-complete moment, inside the 2 s of game time between the last death and the win
/// test: after `startDelay` the time scale eases down to `slowScale`, holds, and eases back to 1;
/// a confetti burst goes off in front of the camera and a short banner shows. Everything runs
/// on game time, so a hit-stop freeze simply holds the moment where it is, and the win test
/// and the level-end flow that follows stay as they are.
class WinMoment : public lf::Component {
public:
    /// The registered moment (the last one created wins).
    static lf::Ref<WinMoment> I;

    /// Game seconds from the last death to the start of the slow motion (default 0.45).
    float startDelay = 0.45f;
    /// Game seconds of the ease from 1 down to `slowScale` (default 0.25).
    float easeDownSeconds = 0.25f;
    /// Game seconds held at `slowScale` (default 0.6).
    float holdSeconds = 0.6f;
    /// Game seconds of the ease back to 1 (default 0.4).
    float easeUpSeconds = 0.4f;
    /// Slowest time scale (default 0.35).
    float slowScale = 0.35f;
    /// Confetti templates for the HD and the pixel art set (either may be empty).
    lf::Ref<lf::GameObject> confetti;
    lf::Ref<lf::GameObject> confettiPixel;
    /// Where the confetti goes off: meters in front of the level camera, and above its axis.
    float confettiDistance = 6.0f;
    float confettiHeight = 1.5f;
    /// Game seconds the confetti object lives (default 1.5).
    float confettiSeconds = 1.5f;
    /// Banner templates (UI, shown on the root canvas) for the HD and the pixel art set.
    lf::Ref<lf::GameObject> banner;
    lf::Ref<lf::GameObject> bannerPixel;
    /// The banner's words (default "Level clear!").
    std::string bannerText = "Level clear!";
    /// Game seconds the banner stays up (default 1.3).
    float bannerSeconds = 1.3f;
    /// Game seconds the banner takes to pop up from `bannerPopScale` to full size (default 0.25).
    float bannerPopSeconds = 0.25f;
    float bannerPopScale = 0.5f;

    /// Starts the moment when `level` has just lost its last living character; returns whether it
    /// started (once per level instance).
    bool LastDeath(lf::GameObject& level);
    /// Called by a character's death: starts the moment when that was the last living character
    /// of the current level and the in-level view (where the win test completes it) is up.
    void AfterDeath(Human& human);
    /// Time scale the moment asks for `seconds` of game time after the last death.
    float ScaleAt(float seconds) const;
    /// Game seconds from the last death to the end of the slow motion.
    float length() const { return startDelay + easeDownSeconds + holdSeconds + easeUpSeconds; }
    /// The moment is running.
    bool active() const { return active_; }
    /// The confetti and banner of the latest moment (empty once gone).
    lf::GameObject* confettiShown() const { return confettiShown_.get(); }
    lf::GameObject* bannerShown() const { return bannerShown_.get(); }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Burst();
    void End();
    bool active_ = false;
    bool burst_ = false;
    float elapsed_ = 0.0f;
    /// The scale last written, to notice someone else changing it.
    float written_ = 1.0f;
    lf::Ref<lf::GameObject> level_;
    lf::Ref<lf::GameObject> celebrated_;
    lf::Ref<lf::GameObject> confettiShown_;
    lf::Ref<lf::GameObject> bannerShown_;
};
