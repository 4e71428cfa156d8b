#pragma once

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace lf {

class Canvas;
class RectTransform;
struct UiDrawList;

/// What a graphic needs to know about the frame it draws into.
struct UiDrawContext {
    /// Pixel art style: pixel font at integer scales, nearest sampling, whole-pixel vertices.
    bool pixelStyle = false;
    /// Window pixels per art pixel for pixel art sprites (pixel style only).
    int pixelArtScale = 1;
};

/// Base of everything a canvas draws (Image, Text): a colour, whether it catches pointer
/// raycasts, and the tint a button lays over it. Drawn in the canvas's tree order.
class Graphic : public Component {
public:
    /// Colour multiplied into the graphic, default white.
    Color color() const { return color_; }
    void color(Color value) { color_ = value; }
    /// Whether pointers hit this graphic (and so the button above it), default true.
    bool raycastTarget() const { return raycastTarget_; }
    void raycastTarget(bool value) { raycastTarget_ = value; }
    /// Multiplied over the colour when drawn: a button's press tint. Not serialized, default white.
    Color tint() const { return tint_; }
    void tint(Color value) { tint_ = value; }

    /// The object's rect transform, or nullptr when it has a plain transform.
    RectTransform* rectTransform() const;
    /// The nearest canvas on this object or above it, or nullptr.
    Canvas* canvas() const;
    /// True when this graphic catches pointers and the window point lies in its rect.
    bool Raycast(glm::vec2 windowPoint) const;

    /// Prepares what the frame's geometry will refer to (text rasterises its glyphs here, so
    /// every atlas is complete before any UV is written).
    virtual void Prepare(const UiDrawContext&) {}
    /// Appends the graphic's triangles to `list`, in window pixels.
    virtual void Populate(UiDrawList& list, const UiDrawContext& ctx) = 0;

protected:
    /// Colour times tint, as the vertices get it.
    glm::vec4 drawColor() const { return color_.vec() * tint_.vec(); }

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace lf
