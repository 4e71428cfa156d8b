#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace lf {

struct UiVertex;

/// An axis-aligned rectangle in window pixels that UI geometry is cut to (a RectMask2D's
/// visible area, intersected with the masks above it).
struct UiClipRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    /// True when nothing is visible through it.
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    /// True when `p` lies inside or on the border.
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
    /// The part both rectangles share (empty when they are apart).
    UiClipRect Intersect(const UiClipRect& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
    /// True when the box from `lo` to `hi` shares some area with this rectangle.
    bool Overlaps(glm::vec2 lo, glm::vec2 hi) const {
        return hi.x > min.x && hi.y > min.y && lo.x < max.x && lo.y < max.y;
    }
};

/// Appends to `out` the part of triangle (a, b, c) inside `rect`, as triangles with texture
/// coordinates and colours interpolated along the cut edges. A triangle inside is copied as it
/// is; one outside adds nothing.
void ClipTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiClipRect& rect,
                  std::vector<UiVertex>& out);

}  // namespace lf
