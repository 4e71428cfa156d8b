/*
 * Draws the larger HD widgets: a fading ring, a half wheel of labelled segments and its pointer.
 * Angles are in radians with y down, so they grow clockwise on screen and the upper half runs from
 * Pi to 2 Pi. The wheel is painted in passes, with dividers and hub after the wedges, because each
 * pass covers the seams of the one before.
 */
#include <array>
#include <cmath>
#include <string>

#include "Glyphs.h"
#include "HdStyle.h"
#include "SpriteSets.h"

namespace {

Sprite Spinner() {
    HdCanvas c(128, 128);
    const Vec2 centre{64, 64};
    const float head = 0.0f;
    const float sweep = Degrees(300);
    const Shape ring = Arc(centre, 46, head - sweep, head, 16);
    // Opacity falls off behind the head, so the ring reads as moving when it spins clockwise.
    auto tail = [=](Color color) {
        return [=](Vec2 p) {
            const Vec2 q = p - centre;
            float behind = head - std::atan2(q.y, q.x);
            // Wraps the angle into 0 to a full turn. Straight above the centre it is 90 degrees,
            // for an opacity of 0.7; straight below, -90 becomes 270, for 0.1.
            behind -= 2.0f * Pi * std::floor(behind / (2.0f * Pi));
            const float t = 1.0f - behind / sweep;
            return WithAlpha(color, color.a * std::clamp(t, 0.0f, 1.0f));
        };
    };
    c.Fill(Grow(ring, 3), tail(Hex(0x1E2233, 0.35f)), 1.5f);
    c.Fill(ring, tail(Hd::White));
    return MakeSprite("spinner", c);
}

// Labels may use only characters that StrokeText has glyphs for, and the tones must outlive the
// segment, which just points at them.
struct Segment {
    const char* label;
    const Tones* tones;
};

Sprite Wheel() {
    HdCanvas c(512, 288);
    const Vec2 centre{256, 266};
    const float outer = 244;
    const float rim = 16;
    const Shape upper = HalfPlane(centre, {0, 1});
    const Shape body = Intersect(Circle(centre, outer), upper);
    // The lower edge and outline reach 266 + 12 + 4 = 282 of the 288 rows.
    ToyShape(c, body, centre.y - outer, centre.y, Hd::Gold, {12, 4});
    const std::array<Segment, 5> segments{
        {{"x2", &Hd::Blue}, {"x3", &Hd::Green}, {"x4", &Hd::Purple}, {"x3", &Hd::Green}, {"x2", &Hd::Blue}}};
    const float inner = outer - rim;
    const float slice = Pi / segments.size();
    for (size_t k = 0; k < segments.size(); ++k) {
        const float from = Pi + slice * k;
        const float to = from + slice;
        // A wedge is the disc between the two radii: inside both half-planes through the centre.
        const Vec2 a = Polar(1, from);
        const Vec2 b = Polar(1, to);
        // Each half-plane's normal points out of the wedge. Two of them are enough only while a
        // slice is under 180 degrees; five segments give 36.
        const Shape wedge = Intersect(Intersect(Circle(centre, inner), HalfPlane(centre, {a.y, -a.x})),
                                      HalfPlane(centre, {-b.y, b.x}));
        const Tones& t = *segments[k].tones;
        c.Fill(wedge, [=](Vec2 p) { return Mix(t.face, t.light, Length(p - centre) / inner * 0.8f); });
        // The label faces outwards, upright along the middle of its segment.
        const float mid = (from + to) * 0.5f;
        const float height = 46;
        const float weight = 10.5f;
        const float width = StrokeTextWidth(segments[k].label, height, weight);
        const Vec2 at = centre + Polar(inner * 0.66f, mid);
        // The text is centred on `at` before turning about it, so it stays in place. The middle
        // segment, at 270 degrees, turns by a full 360 and stands upright; the first, at 198,
        // leans left by 72.
        const Shape text =
            Turn(StrokeText(segments[k].label, at - Vec2{width * 0.5f, height * 0.5f}, height, weight), at,
                 mid + Pi / 2);
        Mark(c, text, Hd::White, t.outline, 3.5f, 0);
    }
    // One more divider than segments, as both ends of the flat side get one too; the studs skip
    // those two ends.
    for (size_t k = 0; k <= segments.size(); ++k) {
        const Vec2 d = Polar(1, Pi + slice * k);
        c.Fill(Capsule(centre, centre + d * (inner - 2), 5), WithAlpha(Hd::White, 0.9f));
        // Studs on the rim where the dividers meet it.
        if (k > 0 && k < segments.size()) {
            c.Fill(Circle(centre + d * (outer - rim * 0.5f), 5.5f), Hd::Gold.outline);
            c.Fill(Circle(centre + d * (outer - rim * 0.5f), 4), Hd::Gold.light);
        }
    }
    c.Fill(Intersect(Circle(centre, 44), upper), Hd::Gold.outline);
    c.Fill(Intersect(Circle(centre, 40), upper),
           VerticalGradient(centre.y - 40, Hd::Gold.light, centre.y, Hd::Gold.face));
    return MakeSprite("wheel", c);
}

Sprite WheelPointer() {
    HdCanvas c(64, 160);
    // The tip at y = 10 grown by 3 starts at 7, and the circle ends at 126 + 22 = 148; these are
    // the bounds passed on below.
    const Shape needle = Union(Grow(Polygon({{32, 10}, {48, 124}, {16, 124}}), 3), Circle({32, 126}, 22));
    ToyShape(c, needle, 7, 148, Hd::Red, {5, 3});
    c.Fill(Circle({32, 126}, 9), Hd::Red.outline);
    // Set one pixel higher than the dark disc, which leaves a thicker dark line beneath.
    c.Fill(Circle({32, 125}, 7), Hd::White);
    return MakeSprite("wheel_pointer", c);
}

}  // namespace

void AddHdWidgets(std::vector<Sprite>& out) {
    out.push_back(Spinner());
    out.push_back(Wheel());
    out.push_back(WheelPointer());
}
