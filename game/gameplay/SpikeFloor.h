#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "game/gameplay/Hazard.h"

namespace lf {
class Transform;
}

/// A bed of spikes that spring. Each spike (a child with a collider and a kinematic rigid body,
/// with the meshes of the looks nearest to it) rests `stroke` below its prefab place; when a
/// living body part right over its tip comes at it faster than `senseSpeed` (and its character
/// with it, not a head swinging down as the body topples), that spike shoots
/// out by `stroke` at `springSpeed`, so the part meets a moving tip and the contact start is hard
/// wherever the part lands. A slow set-down springs nothing, and what rests on the bed stays
/// alive. A spike stays out for `holdTime`, sinks back at `retractSpeed` and arms again. Children
/// named `Wall…` (the base, and such parts of a look) never move; a look's `Stem…` parts keep
/// their foot and stretch with the spike, so at rest they are all inside the base (a bed hung
/// from a ceiling shows nothing behind it). The bed plays its sound on the first lethal hit.
class SpikeFloor : public Hazard {
public:
    enum class Phase { Armed, Spring, Hold, Retract };

    /// Travel of a spike from rest to out, meters along the bed's up.
    float stroke = 0.3f;
    /// Speed of the spring, m/s.
    float springSpeed = 7.5f;
    /// Seconds a spike stays out.
    float holdTime = 0.05f;
    /// Speed of the way back to rest, m/s.
    float retractSpeed = 3.0f;
    /// A part, and its character's root, must come at a tip faster than this to spring it, m/s.
    float senseSpeed = 2.5f;
    /// How far over its tip a spike looks for parts, meters.
    float senseReach = 1.0f;

    const char* kind() const override { return "spikes"; }
    /// Springs so far, all spikes together.
    int springs() const { return springs_; }

    void Start() override;
    void FixedUpdate() override;

private:
    struct Moving {
        lf::Transform* transform;
        glm::vec3 out;       ///< local position when the spike is out (the prefab's)
        glm::vec3 outScale;  ///< local scale when the spike is out
        bool stem = false;   ///< stretches from its foot instead of moving
    };
    struct Spike {
        lf::Transform* tip;          ///< the spike's collider
        std::vector<Moving> moving;  ///< the collider and the meshes that draw it
        Phase phase = Phase::Armed;
        float phaseTime = 0.0f;
        float travel = 0.0f;   ///< meters out from rest
        float placed = -1.0f;  ///< the travel the transforms were last put at (-1: never)
    };
    /// A living part over the spike's tip will meet it in the first part of its stroke.
    bool SomethingFalling(const Spike& spike) const;
    void Step(Spike& spike, float dt);

    std::vector<Spike> spikes_;
    int springs_ = 0;
    bool started_ = false;
    bool struck_ = false;
    friend class SpikeTip;
};

/// One spike of a SpikeFloor (added by the bed to each child with a collider): tells the bed
/// when it is hit hard.
class SpikeTip : public lf::Component {
public:
    void OnCollisionEnter(const lf::Collision& collision) override;
};
