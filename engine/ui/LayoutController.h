#pragma once

#include "engine/core/Component.h"

namespace lf {

class RectTransform;

/// Base of the components that set rects from their content (GridLayoutGroup,
/// ContentSizeFitter). Every enabled one runs each frame after the late updates, and again
/// before the canvases draw or pointers are raycast, so rects changed during the frame (a
/// child added, removed or activated) are laid out before anything is drawn. Controllers write
/// only values that differ, so a layout at rest costs one walk over its children.
/// UiSystem keeps the list of enabled controllers and runs them.
class LayoutController : public Component {
public:
    /// Order of the layout passes, lower first: size fitters (0) run before layout groups (1),
    /// so a group lays its children out in its fitted rect.
    virtual int layoutPhase() const = 0;
    /// Sets the rects this controller drives.
    virtual void ApplyLayout() = 0;

    /// The object's rect transform, or nullptr when it has a plain transform.
    RectTransform* rectTransform() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace lf
