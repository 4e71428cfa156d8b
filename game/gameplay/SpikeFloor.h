#pragma once

#include "game/gameplay/Hazard.h"

/// A bed of spikes: marks the object whose children are the spikes (thin static boxes standing
/// up, each with its collider). A spike is a blade with a point: a body falling on the bed meets
/// a few tips with its heavy parts while its legs pass between them, so the body rule kills from
/// a drop the plain floor takes. The bed plays its sound on the first lethal hit.
class SpikeFloor : public Hazard {
public:
    const char* kind() const override { return "spikes"; }
    void Start() override;

private:
    bool struck_ = false;
    friend class SpikeTip;
};

/// One spike of a SpikeFloor (added by the bed to each child with a collider): tells the bed
/// when it is hit hard.
class SpikeTip : public lf::Component {
public:
    void OnCollisionEnter(const lf::Collision& collision) override;
};
