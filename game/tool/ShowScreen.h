#pragma once

#include <string>

#include "engine/core/Component.h"

/// Opens one screen of the game once the in-level view has loaded its first level, so a
/// headless run with `--show NAME --frames N --screenshot FILE` can picture every screen.
/// `screen` comes from `--show` when the command line gives it; empty does nothing.
class ShowScreen : public lf::Component {
public:
    /// "EndView", "ShopDialog" or "SetDialog" (the pixel art set opens the "_ios" dialogs).
    std::string screen;

    void Awake() override;
    void Update() override;
};
