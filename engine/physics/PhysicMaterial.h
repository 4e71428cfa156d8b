#pragma once

#include "engine/assets/Asset.h"

namespace lf {

/// Surface properties of a collider, loaded from a ".physmat.json" file
/// ({"friction": 0.6, "bounciness": 0}). Two touching surfaces use the average of their values.
class PhysicMaterial : public Asset {
public:
    /// Coulomb friction coefficient, >= 0; default 0.6.
    float friction = 0.6f;
    /// Restitution: 0 stops dead, 1 bounces back at full speed; default 0.
    float bounciness = 0.0f;
};

}  // namespace lf
