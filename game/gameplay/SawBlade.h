#pragma once

#include "game/gameplay/Hazard.h"

class Body;

/// A spinning saw blade: a kinematic disc turned about its local Z axis (the axis that faces the
/// camera) every fixed step, so its rim moves at `spinSpeed` × radius and a body part that meets
/// it gets the rim's speed in the contact. A lethal contact kills by the body rule like any
/// blade, and the saw tears the part it hit out of the body (Body::Cut on it and on the parts
/// joined to it); it also tears every part of a dead character it touches afterwards.
class SawBlade : public Hazard {
public:
    /// Turning speed, degrees per second about the local Z axis (negative turns the other way).
    float spinSpeed = 720.0f;

    const char* kind() const override { return "saw"; }
    void FixedUpdate() override;
    void OnCollisionEnter(const lf::Collision& collision) override;
    /// Tears `part` off its parent and the parts joined to it off `part`.
    static void Tear(Body& part);
};
