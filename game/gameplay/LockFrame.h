#pragma once

#include "engine/core/Component.h"

/// Sets the target frame rate to 60 from inside a level, then removes its own object.
class LockFrame : public lf::Component {
public:
    void Start() override;
};
