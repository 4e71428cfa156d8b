#pragma once

#include <glm/glm.hpp>

#include "game/gameplay/Hazard.h"

/// A crusher: a kinematic block (on this object, with its box collider) that slams straight
/// down by `stroke`, rests a moment, rises back slowly and waits. It slams every `interval`
/// seconds, and, with `sense` on, at once when a living character is under it. The fast block
/// meeting a body part is a hard contact, so the body rule kills what it lands on; what stands
/// beside it is not touched.
class Crusher : public Hazard {
public:
    enum class Phase { Wait, Slam, Hold, Rise };

    /// Travel down from the rest position, meters (world down).
    float stroke = 1.2f;
    /// Speed of the slam, m/s.
    float slamSpeed = 9.0f;
    /// Speed of the way back up, m/s.
    float riseSpeed = 1.2f;
    /// Seconds the block rests at the bottom.
    float holdTime = 0.5f;
    /// Seconds of waiting at the top between slams; 0 slams only when a character is under it.
    float interval = 3.0f;
    /// Slam as soon as a living character is under the block (after `senseDelay`).
    bool sense = true;
    /// Seconds a character must be under the block before a sensed slam (a warning beat).
    float senseDelay = 0.2f;

    const char* kind() const override { return "crusher"; }
    Phase phase() const { return phase_; }
    /// How far the block is below its rest position, meters.
    float travel() const { return travel_; }
    /// Slams started so far.
    int slams() const { return slams_; }

    void Start() override;
    void FixedUpdate() override;

private:
    /// A living character's part is in the space the block sweeps.
    bool SomeoneUnder() const;
    void Enter(Phase phase);

    glm::vec3 rest_{0.0f};
    Phase phase_ = Phase::Wait;
    float phaseTime_ = 0.0f;
    float underTime_ = 0.0f;
    float travel_ = 0.0f;
    int slams_ = 0;
    bool started_ = false;
};
