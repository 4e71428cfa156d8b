#pragma once

#include <functional>
#include <vector>

#include "Color.h"
#include "Image.h"
#include "Shape.h"

/// Colour of a fill at a point (sprite pixels).
using Paint = std::function<Color(Vec2)>;

Paint Solid(Color c);
/// Blends from `top` at y0 to `bottom` at y1, constant outside.
Paint VerticalGradient(float y0, Color top, float y1, Color bottom);

/// Canvas for HD sprites. It samples every pixel 4 x 4 times and averages on Resolve, so edges come
/// out anti-aliased whatever the shape.
class HdCanvas {
public:
    HdCanvas(int width, int height);

    /// Paints the inside of `shape` over what is there. `softness` (pixels) blurs the edge, for
    /// shadows and glows.
    void Fill(const Shape& shape, const Paint& paint, float softness = 0.0f);
    void Fill(const Shape& shape, Color color, float softness = 0.0f) { Fill(shape, Solid(color), softness); }

    int Width() const { return width; }
    int Height() const { return height; }

    /// Averages the samples down to one pixel each.
    Image Resolve() const;

private:
    static constexpr int Supersample = 4;
    int width;
    int height;
    std::vector<Color> samples;  // premultiplied
};
