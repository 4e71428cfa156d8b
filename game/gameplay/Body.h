#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Human;

/// A hurtable body part: a hard enough first contact frees its joint and kills its character; a
/// contact with an object tagged "Socket" makes that an electric-shock death; after death, a
/// part landing on the stage floor gives a short vibration.
class Body : public lf::Component {
public:
    /// The character this part belongs to (found on the part or its parents at creation).
    lf::Ref<Human> human;

    /// Frees the part's joint: all six motions of its first configurable joint become free.
    void Cut();

    void Awake() override;
    void OnCollisionEnter(const lf::Collision& collision) override;
};
