#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Task.h"

/// Plays its own particle effect once, for 1 s, when the watched character has died by electric
/// shock.
class ElectricShock : public lf::Component {
public:
    /// At first the object with the character's HumanSelect; at set-up its kept model.
    lf::Ref<lf::GameObject> humanParent;
    /// The effect has been played.
    bool isUse = false;

    void Start() override;
    void Update() override;

private:
    lf::Task StopPlay(float time);
};
