/*
 * Builds icon marks by combining simple primitives into a Shape, which the pixel canvas samples as
 * a function that is below zero inside. Pieces that should read as one overlap before Union joins
 * them, and holes are cut from the joined result. The functions share no state, so a mark can be
 * changed on its own, except that Waves and Buzz are placed to fit around Speaker and Phone.
 */
#include "IconShapes.h"

#include <cmath>
#include <vector>

namespace Glyph {

Shape Gear() {
    std::vector<Shape> parts{Circle({0, 0}, 0.62f)};
    for (int k = 0; k < 8; ++k) {
        // Each tooth starts at 0.45 from the centre, well inside the 0.62 disc, so turning it
        // leaves no gap at the root.
        parts.push_back(Turn(RoundBox({-0.17f, -0.92f}, {0.17f, -0.45f}, 0.07f), {0, 0}, Degrees(45.0f * k)));
    }
    return Subtract(Union(std::move(parts)), Circle({0, 0}, 0.27f));
}

Shape Shirt() {
    // Outline clockwise from the left of the collar; the neckline dips between the shoulders.
    return Grow(Polygon({{-0.28f, -0.78f},
                         {-0.9f, -0.5f},
                         {-0.72f, -0.08f},
                         {-0.52f, -0.2f},
                         {-0.52f, 0.8f},
                         {0.52f, 0.8f},
                         {0.52f, -0.2f},
                         {0.72f, -0.08f},
                         {0.9f, -0.5f},
                         {0.28f, -0.78f},
                         {0.14f, -0.62f},
                         {0.0f, -0.58f},
                         {-0.14f, -0.62f}}),
                0.06f);
}

Shape Restart() {
    const float radius = 0.6f;
    const float from = Degrees(-40);
    const float to = Degrees(245);
    const Vec2 end = Polar(radius, to);
    // With y down, growing angles run clockwise on screen, so the derivative of (cos, sin) points
    // the way the arrow travels.
    const Vec2 along{-std::sin(to), std::cos(to)};  // clockwise tangent
    const Vec2 out{std::cos(to), std::sin(to)};
    const Shape head = Grow(
        Polygon({end + along * 0.34f, end - along * 0.06f + out * 0.3f, end - along * 0.06f - out * 0.3f}),
        0.04f);
    // The arc stops 8 degrees early, about 0.084 along the circle. The head's base lies 0.06
    // behind `end`, or 0.10 once grown, so it still covers the end of the stroke.
    return Union(Arc({0, 0}, radius, from, to - Degrees(8), 0.28f), head);
}

Shape Grid() {
    std::vector<Shape> cells;
    // Cells span -0.72 to -0.1 and 0.1 to 0.72, which centres the grid with a 0.2 gap.
    for (float y : {-0.72f, 0.1f}) {
        for (float x : {-0.72f, 0.1f}) cells.push_back(RoundBox({x, y}, {x + 0.62f, y + 0.62f}, 0.17f));
    }
    return Union(std::move(cells));
}

Shape Cross(float width) {
    return Union(Capsule({-0.42f, -0.42f}, {0.42f, 0.42f}, width),
                 Capsule({0.42f, -0.42f}, {-0.42f, 0.42f}, width));
}

Shape Speaker() {
    return Grow(Union(RoundBox({-0.72f, -0.24f}, {-0.34f, 0.24f}, 0.04f),
                      Polygon({{-0.42f, -0.24f}, {0.02f, -0.6f}, {0.02f, 0.6f}, {-0.42f, 0.24f}})),
                0.06f);
}

Shape Waves() {
    // Both arcs are centred on x = 0.02, the wide end of the Speaker cone, and must move with it.
    return Union(Arc({0.02f, 0}, 0.36f, Degrees(-48), Degrees(48), 0.16f),
                 Arc({0.02f, 0}, 0.68f, Degrees(-48), Degrees(48), 0.16f));
}

Shape Phone() {
    const Shape body = RoundBox({-0.34f, -0.64f}, {0.34f, 0.64f}, 0.14f);
    const Shape screen = RoundBox({-0.22f, -0.48f}, {0.22f, 0.34f}, 0.04f);
    // The round cut sits at y = 0.49, midway between the screen's end at 0.34 and the body's at
    // 0.64.
    return Subtract(Subtract(body, screen), Circle({0, 0.49f}, 0.06f));
}

Shape Buzz() {
    std::vector<Shape> lines;
    for (float side : {-1.0f, 1.0f}) {
        lines.push_back(Capsule({side * 0.56f, -0.3f}, {side * 0.56f, 0.3f}, 0.13f));
        lines.push_back(Capsule({side * 0.8f, -0.16f}, {side * 0.8f, 0.16f}, 0.13f));
    }
    return Union(std::move(lines));
}

Shape Slash(float width) {
    return Capsule({-0.66f, -0.66f}, {0.66f, 0.66f}, width);
}

Shape Tick(float width) {
    return Union(Capsule({-0.55f, 0.02f}, {-0.16f, 0.42f}, width),
                 Capsule({-0.16f, 0.42f}, {0.58f, -0.42f}, width));
}

Shape Play() {
    return Grow(Polygon({{-0.3f, -0.48f}, {0.5f, 0.0f}, {-0.3f, 0.48f}}), 0.08f);
}

Shape Star(float outer, float inner) {
    std::vector<Vec2> points;
    for (int k = 0; k < 10; ++k) {
        const float angle = Degrees(-90.0f + 36.0f * k);
        // Ten corners 36 degrees apart alternate between the radii; k = 0 is an outer point
        // straight up.
        points.push_back(Polar(k % 2 == 0 ? outer : inner, angle));
    }
    return Polygon(std::move(points));
}

}  // namespace Glyph
