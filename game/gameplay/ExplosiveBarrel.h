#pragma once

#include <glm/glm.hpp>

#include "game/gameplay/Hazard.h"

/// An explosive barrel: a loose prop (its own rigid body) that goes off when a contact starts
/// with an impulse above `triggerImpulse`. The blast gives every other dynamic body whose centre
/// of mass is within `radius` an impulse away from the barrel of `impulse` N·s at the centre,
/// falling linearly to none at `radius`; other barrels in range go off `chainDelay` seconds
/// later. The barrel is then removed. The blast never kills by itself: bodies it throws die by
/// the contact rule where they land.
class ExplosiveBarrel : public Hazard {
public:
    /// Contact-start impulse that sets the barrel off, N·s.
    float triggerImpulse = 15.0f;
    /// Reach of the blast, meters.
    float radius = 2.5f;
    /// Impulse given to a body at the blast's centre, N·s.
    float impulse = 45.0f;
    /// Share of straight up added to the push direction (0: purely radial), so that bodies
    /// beside the barrel go up and come down hard instead of only sliding into a wall.
    float upBias = 1.5f;
    /// Seconds before a barrel caught in another's blast goes off.
    float chainDelay = 0.15f;
    /// Whether this barrel's blast sets off other barrels in range (false: each goes off only
    /// when it is hit itself, for clusters that should not all go at once).
    bool chains = true;
    /// Seconds after the level starts in which no hit sets the barrel off (props settling).
    float armTime = 1.0f;
    /// A child with a ParticleSystem played as the burst (left behind for 2 s); may be empty.
    lf::Ref<lf::GameObject> blastEffect;

    const char* kind() const override { return "barrel"; }
    /// The impulse the blast gives a body `distance` meters from the barrel, N·s.
    float ImpulseAt(float distance) const;
    /// Sets the barrel off after `delay` seconds (at once with 0); a later call never delays it.
    void Ignite(float delay = 0.0f);
    bool exploded() const { return exploded_; }
    /// Where the blast happened (valid once `exploded`), world space.
    const glm::vec3& blastCenter() const { return blastCenter_; }

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const lf::Collision& collision) override;

private:
    void Explode();

    float startTime_ = 0.0f;
    float fuse_ = -1.0f;
    bool exploded_ = false;
    glm::vec3 blastCenter_{0.0f};
};
