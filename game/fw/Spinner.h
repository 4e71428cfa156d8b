#pragma once

#include "engine/core/Component.h"

/// Turns its object about the view axis while active: the loading indicator's spin. Runs on
/// real time, so it keeps turning while the game is paused.
class Spinner : public lf::Component {
public:
    /// Degrees per second of real time; positive turns clockwise on screen. Default 360.
    float degreesPerSecond = 360.0f;

    void Update() override;
};
