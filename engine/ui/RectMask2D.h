#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/UiClip.h"

namespace lf {

/// Clips everything a canvas draws on this object and below it to this object's rect: geometry
/// outside adds nothing to the draw list, geometry across the border is cut exactly, and
/// pointers outside the visible area pass through what is masked (a hidden button is not
/// pressed). Masks inside masks show the part all of them share. The visible area is the rect's
/// axis-aligned bounds in window pixels, so a rotated mask clips to its bounding box.
/// Canvas applies it while it walks its tree; the draw list does the cutting (UiMesh.cpp).
class RectMask2D : public Component {
public:
    /// Shrinks the visible area inside the rect: left, bottom, right, top, in the rect's own
    /// units (negative grows it); default 0.
    glm::vec4 padding() const { return padding_; }
    void padding(glm::vec4 value) { padding_ = value; }

    /// The visible area of this mask alone, window pixels; empty without a rect transform.
    UiClipRect windowRect() const;

private:
    glm::vec4 padding_{0.0f};
};

}  // namespace lf
