#pragma once

#include "engine/core/Component.h"

/// Blows every rigid body inside its trigger volume along the fan's up axis.
class Fan : public lf::Component {
public:
    /// Strength of the push (a continuous force, newtons).
    float fanForce = 10.0f;

    void OnTriggerStay(lf::Collider& other) override;
};
