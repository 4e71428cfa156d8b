#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderSettings.h"

namespace lf {

/// Shows one of two objects by art set: `hd` while the HD style is on, `pixel` in the pixel
/// style (for example a smooth and a pixel-art version of the same button). Follows the style
/// when it changes while running.
class ArtSetSwitch : public Component {
public:
    /// Shown in the HD style (may be empty).
    Ref<GameObject> hd;
    /// Shown in the pixel style (may be empty).
    Ref<GameObject> pixel;

    /// Activates the object of the current style and deactivates the other.
    void Apply();

    /// Shows the object of the style in force when the switch wakes.
    void Awake() override;
    /// Follows a style change made while running.
    void LateUpdate() override;

private:
    bool applied_ = false;
    RenderStyle shown_ = RenderStyle::HD;
};

}  // namespace lf
