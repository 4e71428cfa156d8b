/*
 * Draws a ring of fading tone, a half wheel of labelled slices and a needle as pixel art. Each
 * builder composes signed-distance shapes, paints them back to front on its own small canvas,
 * outlines the finished silhouette and hands the canvas to MakeSprite, whose PixelCanvas overload
 * adds the "_ios" suffix. The painting order matters, since later inks cover earlier ones.
 */
#include <array>
#include <cmath>

#include "Glyphs.h"
#include "PixelStyle.h"
#include "SpriteSets.h"

namespace {

Sprite Spinner() {
    PixelCanvas c(16, 16);
    const Vec2 centre{8, 8};
    // Bands of fading tone behind the head (at angle 0), in degrees behind it.
    const std::array<std::pair<float, Ink>, 4> bands{
        {{90, Ink::White}, {170, Ink::Grey1}, {240, Ink::Grey2}, {300, Ink::Grey3}}};
    float from = 0;
    for (const auto& [until, ink] : bands) {
        // The angles are negated and swapped because Arc needs its end angle to be the larger: the
        // second band runs from -170 to -90 degrees, a sweep of 80. The last 60 degrees of the
        // turn get no band.
        c.Fill(Arc(centre, 5.3f, Degrees(-until), Degrees(-from), 2.6f), ink);
        from = until;
    }
    c.Outline(Ink::Outline);
    return MakeSprite("spinner", c);
}

struct Segment {
    const char* label;
    Ramp ramp;
};

Sprite Wheel() {
    PixelCanvas c(80, 44);
    const Vec2 centre{40, 40};
    const float outer = 38.5f;
    const Shape upper = HalfPlane(centre, {0, 1});
    const Shape body = Intersect(Circle(centre, outer), upper);
    // The body covers this copy except for two rows below the flat side, which stay visible as the
    // lower edge.
    c.Fill(Move(body, {0, 2}), Ink::Gold3);
    c.Fill(body, Ink::Gold2);
    const std::array<Segment, 5> segments{
        {{"x2", Px::Blue}, {"x3", Px::Green}, {"x4", Px::Purple}, {"x3", Px::Green}, {"x2", Px::Blue}}};
    const float inner = outer - 2.5f;
    const float slice = Pi / segments.size();
    for (size_t k = 0; k < segments.size(); ++k) {
        const float from = Pi + slice * k;
        const float to = from + slice;
        const Vec2 a = Polar(1, from);
        const Vec2 b = Polar(1, to);
        // The two half planes keep the angles between from and to, which works because a slice
        // spans 36 degrees, less than half a turn.
        const Shape wedge = Intersect(Intersect(Circle(centre, inner), HalfPlane(centre, {a.y, -a.x})),
                                      HalfPlane(centre, {-b.y, b.x}));
        c.Fill(wedge, segments[k].ramp.face);
        // Lighter towards the rim.
        c.Shade(Intersect(wedge, Subtract(Circle(centre, inner), Circle(centre, inner - 5))),
                segments[k].ramp.light);
    }
    for (size_t k = 1; k < segments.size(); ++k) {
        const Vec2 d = Polar(1, Pi + slice * k);
        c.Fill(Capsule(centre, centre + d * inner, 1.1f), Ink::White);
        const Vec2 stud = centre + d * (outer - 1.2f);
        c.Set(static_cast<int>(stud.x), static_cast<int>(stud.y), Ink::Gold1);
    }
    for (size_t k = 0; k < segments.size(); ++k) {
        const Vec2 at = centre + Polar(inner * 0.64f, Pi + slice * (k + 0.5f));
        const auto text = PixelText(segments[k].label);
        c.Stamp(static_cast<int>(std::lround(at.x)) - PixelTextWidth(segments[k].label) / 2,
                static_cast<int>(std::lround(at.y)) - 2, text, Ink::White, Ink::Clear, segments[k].ramp.edge);
    }
    // The hub comes after the dividers to hide where they meet at the centre.
    c.Fill(Intersect(Circle(centre, 6.5f), upper), Ink::Gold3);
    c.Fill(Intersect(Circle(centre, 5.2f), upper), Ink::Gold2);
    c.Outline(Ink::Outline);
    return MakeSprite("wheel", c);
}

Sprite WheelPointer() {
    PixelCanvas c(9, 24);
    const Shape needle = Union(Polygon({{4.5f, 1}, {7.5f, 17}, {1.5f, 17}}), Circle({4.5f, 19}, 3.4f));
    c.Fill(Move(needle, {0, 1}), Ink::Red3);
    c.Fill(needle, Ink::Red2);
    c.Shade(Intersect(needle, HalfPlane({4.5f, 0}, {1, 0})), Ink::Red1);
    c.Set(4, 19, Ink::White);
    c.Outline(Ink::Outline);
    return MakeSprite("wheel_pointer", c);
}

}  // namespace

void AddPixelWidgets(std::vector<Sprite>& out) {
    out.push_back(Spinner());
    out.push_back(Wheel());
    out.push_back(WheelPointer());
}
