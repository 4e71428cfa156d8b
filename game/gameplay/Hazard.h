#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// Base of the level hazards that do more than stand still (saw, crusher, spikes, bouncer,
/// barrel): the look of each art set and the hit sound. What kills stays the contact rule of
/// `Body`; a hazard only moves, shapes or throws things so that the rule fires.
class Hazard : public lf::Component {
public:
    /// Child object shown in the HD set; the other look is destroyed at set-up.
    lf::Ref<lf::GameObject> hdLook;
    /// Child object shown in the pixel set.
    lf::Ref<lf::GameObject> pixelLook;
    /// Effect clip played when the hazard strikes (a name under audio/); "" plays nothing.
    std::string sound;

    /// A short name of the kind ("saw", "crusher", "spikes", "bouncer", "barrel").
    virtual const char* kind() const = 0;
    /// Whether a character flung or hit by this hazard dies by it (the bouncer only throws).
    virtual bool lethal() const { return true; }

    void Awake() override;

protected:
    /// Plays `sound` as an effect.
    void PlaySound() const;
};
