/*
 * Shared building blocks that give buttons, panels and round icons the same raised look. PixelSlab
 * and PixelDisc paint a lower edge, then the face over it, then the highlights, so they should run
 * before any marks are drawn.
 */
#include "PixelStyle.h"

void PixelSlab(PixelCanvas& c, int x0, int y0, int x1, int y1, float radius, const Ramp& ramp, int edge,
               bool glossy) {
    const Vec2 min{static_cast<float>(x0), static_cast<float>(y0)};
    const Vec2 max{static_cast<float>(x1), static_cast<float>(y1)};
    const Shape face = RoundBox(min, max, radius);
    // The moved copy shows only below the face, so the body reaches y1 + edge; leave another row
    // for an outline.
    c.Fill(Move(face, {0, static_cast<float>(edge)}), ramp.edge);
    c.Fill(face, ramp.face);
    if (!glossy) return;
    // The light band: the top third of the face, one pixel in from its sides.
    const int band = (y1 - y0) / 3;
    // For a button with y from 1 to 16, band is 5 and the light covers rows 2 to 6.
    c.Fill(
        Intersect(RoundBox(min + Vec2{1, 1}, Vec2{max.x - 1, static_cast<float>(y0 + 1 + band)}, radius - 1),
                  HalfPlane({0, static_cast<float>(y0 + 1 + band)}, {0, 1})),
        ramp.light);
    const int gx = x0 + static_cast<int>(radius * 0.5f) + 1;
    c.Set(gx, y0 + 1, Ink::White);
    c.Set(gx + 1, y0 + 1, Ink::White);
}

void PixelDisc(PixelCanvas& c, Vec2 centre, float radius, const Ramp& ramp, int edge) {
    const Shape face = Circle(centre, radius);
    c.Fill(Move(face, {0, static_cast<float>(edge)}), ramp.edge);
    c.Fill(face, ramp.face);
    // The ellipse reaches from the disc's top to its centre; the smaller circle keeps a pixel of
    // face colour around it.
    c.Shade(Intersect(Circle(centre, radius - 1),
                      Ellipse(centre - Vec2{0, radius * 0.45f}, {radius * 0.7f, radius * 0.45f})),
            ramp.light);
    // With y down, -135 degrees is the upper left: centre (12, 11) and radius 9.5 give pixel (7,
    // 6).
    const Vec2 glint = centre + Polar(radius * 0.62f, Degrees(-135));
    c.Set(static_cast<int>(glint.x), static_cast<int>(glint.y), Ink::White);
}

void LightTops(PixelCanvas& c, Ink ink, Ink light) {
    for (int y = c.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < c.Width(); ++x) {
            if (c.Get(x, y) == ink && c.Get(x, y - 1) == Ink::Clear) c.Set(x, y, light);
        }
    }
}
