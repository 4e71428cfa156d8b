#pragma once

#include "engine/core/Component.h"

/// Gives the Text on its object the pixel font "Fonts/iosFont" at creation, in the pixel art
/// set only. In the HD set the text keeps its font and the pixel font is not loaded.
class ChangeIosFont : public lf::Component {
public:
    void Awake() override;

private:
    void ChangeFont();
};
