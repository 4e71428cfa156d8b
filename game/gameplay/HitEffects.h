#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/gameplay/HitSurface.h"

class Body;

/// What a hit shows: a spray of bright shards off a blade, a puff of dust off the floor, each in
/// the art set in use, and a cap on both ends of a torn joint in the character's own material
/// (so it glows with the body when the character dies). Effects are short-lived objects under
/// the current level and go with it.
class HitEffects : public lf::Component {
public:
    /// The registered effects (the last one created wins).
    static lf::Ref<HitEffects> I;

    /// The blade spray and the dust puff, HD and pixel art (any may be empty: nothing shows).
    lf::Ref<lf::GameObject> bladeSpray;
    lf::Ref<lf::GameObject> bladeSprayPixel;
    lf::Ref<lf::GameObject> dustPuff;
    lf::Ref<lf::GameObject> dustPuffPixel;
    /// The cap put on each end of a torn joint (its renderers take the character's material).
    lf::Ref<lf::GameObject> jointCap;
    /// Diameter of a cap, meters (default 0.09).
    float capSize = 0.09f;
    /// Softest impulse that throws a spray or a puff, newton seconds (default 20).
    float minImpulse = 20.0f;
    /// Game seconds between two effects of one kind (default 0.15), so a tumbling body does not
    /// fill the room with them.
    float cooldown = 0.15f;
    /// Game seconds an effect object lives (default 1.2).
    float lifetime = 1.2f;

    /// Shows the effect of a hit on `kind` at `point`, thrown along `normal` (world space);
    /// returns the effect object, or nullptr when the kind has none, the hit is too soft or the
    /// kind cooled down. Blade and floor hits have one.
    lf::GameObject* Hit(SurfaceKind kind, glm::vec3 point, glm::vec3 normal, float impulse, bool lethal);
    /// Puts a cap on both ends of the joint of `part` (the part's anchor and the connected
    /// body's); returns how many were put (0 without a joint or a cap template).
    int CapTornJoint(Body& part);

    void Awake() override;

private:
    double lastSpray_ = -1e9;
    double lastPuff_ = -1e9;
};
