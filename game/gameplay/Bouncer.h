#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/gameplay/Hazard.h"

namespace lf {
class Rigidbody;
}
class Human;

/// A trampoline: a trigger box lying over the pad. A body that falls into it is flung straight
/// up at `bounciness` times the speed it came in with (kept between `minLaunchSpeed` and
/// `maxLaunchSpeed`), so it rises about bounciness² times the height it fell from. A character
/// goes up whole: every part gets the same upward speed, its sideways speed is kept. The fling
/// happens before the body reaches the pad, so the pad itself never gives a hard contact; what
/// kills is what the flight meets.
class Bouncer : public Hazard {
public:
    /// Launch speed over incoming speed.
    float bounciness = 1.25f;
    /// Launch speed for a body that only drops in, m/s.
    float minLaunchSpeed = 4.0f;
    /// Launch speed cap, m/s.
    float maxLaunchSpeed = 13.0f;
    /// A body must come down faster than this to be flung, m/s (a body at rest on it is not).
    float minIncomingSpeed = 0.5f;
    /// Seconds after a fling in which the same body or character is not flung again.
    float cooldown = 0.4f;

    const char* kind() const override { return "bouncer"; }
    bool lethal() const override { return false; }
    /// The launch speed for a body coming down at `incoming` m/s.
    float LaunchSpeed(float incoming) const;
    /// Flings launched so far.
    int launches() const { return launches_; }

    void OnTriggerStay(lf::Collider& other) override;

private:
    struct Recent {
        lf::Ref<lf::Object> who;
        float at = 0.0f;
    };
    std::vector<Recent> recent_;
    int launches_ = 0;
};
