/*
 * Draws what a skin wears on its head, in two passes around the head itself: one for parts the
 * head must cover, one for parts that lie over the finished face. Each pass switches on the skin's
 * decoration and calls the drawers it needs. A drawer builds shapes as distance functions,
 * negative inside, places them around the vertical centre line x = 96 and paints them back to
 * front, so the order of its fills decides what covers what. ToyPart gives solid pieces their
 * outline, lower edge and shading; Sheen and translucent fills add the light.
 */
#include <cmath>
#include <vector>

#include "HdFigure.h"

namespace {

using namespace Hd::Figure;

// The four tones are outline, lower edge, face and light, from dark to light, in the same order as
// BodyTones returns them.
constexpr Tones Cloth{Hex(0x4C5566), Hex(0xB7C1CD), Hex(0xF4F6F9), Hex(0xFFFFFF)};
constexpr Tones Navy{Hex(0x0F2C5A), Hex(0x17478A), Hex(0x1F5FB8), Hex(0x5A95E2)};
constexpr Tones Straw{Hex(0x7A5420), Hex(0xC4913F), Hex(0xE8C06A), Hex(0xFBE6AE)};
constexpr Tones Ribbon{Hex(0x6E1020), Hex(0xB01F30), Hex(0xE63946), Hex(0xFF8A8F)};
constexpr Tones Charcoal{Hex(0x101018), Hex(0x262634), Hex(0x3E3E52), Hex(0x77778F)};
constexpr Tones Steel{Hex(0x15181F), Hex(0x2B303B), Hex(0x4A5262), Hex(0x8A93A4)};

/// A band across the forehead that follows the head's curve (lower at the sides, as seen from a
/// little above): the ring between two circles centred below the head, clipped to the head.
Shape ForeheadBand(float top, float bottom) {
    // `top` and `bottom` are heights on the centre line. For the sweatband, 28 and 13 above Head,
    // the radii come to 168 and 153, and 30 units to either side the upper edge has dropped by
    // about 2.7. Growing the head by 1.5 lets the band stand slightly proud of it.
    const Vec2 centre = Head + Vec2{0, 140};
    const float outer = centre.y - top;
    const float inner = centre.y - bottom;
    return Intersect(Grow(Ellipse(Head, HeadRadii), 1.5f),
                     Subtract(Circle(centre, outer), Circle(centre, inner)));
}

/// A tube that tapers from `from` to `to` along a quadratic curve through `bend`.
Shape Taper(Vec2 from, Vec2 bend, Vec2 to, float startWidth, float endWidth) {
    std::vector<Shape> beads;
    constexpr int Steps = 16;
    for (int k = 0; k <= Steps; ++k) {
        const float t = static_cast<float>(k) / Steps;
        // The curve only leans towards `bend`: at the halfway bead the weights are 0.25, 0.5 and
        // 0.25. Widths are diameters, so a tube going from 19 to 3 has a bead of radius 5.5 there.
        // A much longer or thinner tube needs more steps, or the beads come apart.
        const Vec2 p = from * ((1 - t) * (1 - t)) + bend * (2 * (1 - t) * t) + to * (t * t);
        beads.push_back(Circle(p, 0.5f * (startWidth + (endWidth - startWidth) * t)));
    }
    return Union(std::move(beads));
}

/// Straw weave: thin diagonal lines both ways.
Shape Weave(float spacing, float width) {
    // The distance to the nearest multiple of `spacing`, less half the width, is negative on a
    // line: with spacing 6 and width 1.1, 12.4 gives -0.15 (on a line) and 13 gives 0.45 (off it).
    // The factor 0.7071 turns the diagonal sums into true lengths. The pattern has no end, so
    // callers intersect it with a part. Spacing and width are captured by copy because the
    // returned shape outlives this call.
    return [=](Vec2 p) {
        const auto line = [&](float u) {
            return std::abs(u - spacing * std::round(u / spacing)) - width * 0.5f;
        };
        return std::min(line((p.x + p.y) * 0.7071f), line((p.x - p.y) * 0.7071f));
    };
}

void Cap(HdCanvas& c) {
    const float rim = Head.y - 18;
    // A half plane keeps the side its normal points away from: {0, 1} points down, so what remains
    // of the dome lies above the rim.
    const Shape dome = Intersect(Ellipse(Head + Vec2{0, -2}, {52, 49}), HalfPlane({0, rim}, {0, 1}));
    ToyPart(c, dome, Head.y - 51, rim, Cloth, OutlineWidth, 3);
    c.Fill(Intersect(dome, Capsule({96, Head.y - 52}, {96, rim}, 2.5f)), WithAlpha(Cloth.edge, 0.7f));
    Sheen(c, dome, {76, Head.y - 38}, {14, 7}, 0.7f, 3);
    ToyPart(c, Circle({96, Head.y - 50}, 5), Head.y - 55, Head.y - 45, Navy, 2.5f, 1.5f);
    // The badge on the front panel.
    ToyPart(c, Circle({96, Head.y - 32}, 7.5f), Head.y - 39.5f, Head.y - 24.5f, Navy, 2.5f, 1.5f);
    c.Fill(Arc({96, Head.y - 29}, 4.5f, Degrees(200), Degrees(340), 2.5f), Hd::White);
    // The peak sticks out towards us, so we see its curved front edge below the rim.
    const Shape peak = Intersect(Ellipse({96, rim}, {47, 9}), HalfPlane({0, rim - 2}, {0, -1}));
    ToyPart(c, peak, rim - 2, rim + 9, Navy, OutlineWidth, 3);
}

void Sunglasses(HdCanvas& c) {
    const float y = Head.y + 2;
    std::vector<Shape> lenses;
    for (float side : {-1.0f, 1.0f}) {
        const float x = 96 + side * 18;
        lenses.push_back(
            Grow(Polygon({{x - 12, y - 8}, {x + 12, y - 8}, {x + side * 10, y + 7}, {x - side * 8, y + 8}}),
                 3.5f));
    }
    const Shape pair = Union(lenses);
    const Shape frame = Union(
        {Grow(pair, 2.5f), Capsule({60, y - 9}, {132, y - 9}, 5), Capsule({50, y - 7}, {142, y - 7}, 3.5f)});
    c.Fill(Move(frame, {0, 3}), Hex(0x000000, 0.22f), 1.5f);
    c.Fill(frame, Hex(0x111119));
    c.Fill(pair, VerticalGradient(y - 11, Hex(0x3A4462), y + 11, Hex(0x12141E)));
    for (float side : {-1.0f, 1.0f}) {
        const float x = 96 + side * 18;
        // The offsets ignore `side`, so both reflections slant the same way, as from one light.
        const Shape streak = Union(Capsule({x - 9, y + 1}, {x - 1, y - 8}, 4.5f),
                                   Capsule({x + 0.5f, y + 3}, {x + 5, y - 3}, 2.2f));
        c.Fill(Intersect(Grow(pair, -1), streak), WithAlpha(Hd::White, 0.6f));
    }
}

void Sweatband(HdCanvas& c) {
    const float top = Head.y - 28;
    const float bottom = Head.y - 13;
    const Shape band = ForeheadBand(top, bottom);
    ToyPart(c, band, top, bottom, Cloth, 3, 3);
    // Terry ribs.
    const Shape ribs = [](Vec2 p) { return std::abs(p.x - 6 * std::round(p.x / 6)) - 0.6f; };
    c.Fill(Intersect(Grow(band, -1), ribs), WithAlpha(Cloth.edge, 0.35f));
}

void StrawHatBrim(HdCanvas& c) {
    const Shape brim = Ellipse({96, Head.y - 24}, {68, 15});
    ToyPart(c, brim, Head.y - 40, Head.y - 8, Straw, OutlineWidth, 4);
    c.Fill(Intersect(Grow(brim, -3), Weave(6, 1.1f)), WithAlpha(Straw.edge, 0.35f));
    c.Fill(Outline(Ellipse({96, Head.y - 24}, {59, 10}), 1.5f), WithAlpha(Straw.edge, 0.5f));
}

void StrawHatCrown(HdCanvas& c) {
    const float base = Head.y - 25;
    // The box runs 20 units below the base before it is cut, which removes nearly all of its lower
    // rounding, so the crown meets the brim with almost straight sides.
    const Shape crown =
        Intersect(RoundBox({67, Head.y - 62}, {125, base + 20}, 22), HalfPlane({0, base}, {0, 1}));
    ToyPart(c, crown, Head.y - 62, base, Straw, OutlineWidth, 0);
    c.Fill(Intersect(Grow(crown, -2), Weave(6, 1.1f)), WithAlpha(Straw.edge, 0.35f));
    Sheen(c, crown, {82, Head.y - 52}, {10, 5}, 0.55f, 2.5f);
    const Shape band = Intersect(crown, HalfPlane({0, base - 10}, {0, -1}));
    c.Fill(band, VerticalGradient(base - 10, Ribbon.face, base, Ribbon.edge));
    c.Fill(Intersect(band, HalfPlane({0, base - 7.5f}, {0, 1})), WithAlpha(Ribbon.light, 0.7f));
}

void Headphones(HdCanvas& c) {
    const Vec2 pivot = Head + Vec2{0, 2};
    // Angles grow clockwise from the right because y points down, so 188 to 352 degrees passes
    // over the top of the head and stops 8 degrees above level on both sides.
    const Shape band = Arc(pivot, 55, Degrees(188), Degrees(352), 9);
    ToyPart(c, band, pivot.y - 60, pivot.y - 5, Steel, 3, 2);
    c.Fill(Intersect(band, Arc(pivot, 56.5f, Degrees(210), Degrees(300), 2.5f)),
           WithAlpha(Steel.light, 0.8f));
    for (float side : {-1.0f, 1.0f}) {
        const float x = 96 + side * 50;
        // On the right, x is 146: the cushion spans 136 to 150 and the cup 141 to 159. The cup is
        // painted later and leaves about 5 units of cushion showing towards the head.
        const Shape cushion = RoundBox({x - 7 - side * 3, Head.y - 14}, {x + 7 - side * 3, Head.y + 18}, 7);
        ToyPart(c, cushion, Head.y - 14, Head.y + 18, Steel, 3, 2);
        const Shape cup = RoundBox({x - 9 + side * 4, Head.y - 18}, {x + 9 + side * 4, Head.y + 20}, 9);
        ToyPart(c, cup, Head.y - 18, Head.y + 20, Ribbon, OutlineWidth, 4);
        Sheen(c, cup, {x + side * 4 - 3, Head.y - 9}, {3.5f, 7}, 0.6f, 1.5f);
    }
}

void Horns(HdCanvas& c) {
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 base = Head + Vec2{side * 27, -HeadRadii.y * 0.8f};
        const Shape horn =
            Taper(base + Vec2{0, 6}, base + Vec2{side * 4, -14}, base + Vec2{side * 13, -22}, 19, 3);
        ToyPart(c, horn, base.y - 24, base.y + 6, Charcoal, OutlineWidth, 2);
        c.Fill(Intersect(horn, Taper(base + Vec2{-side * 3, 2}, base + Vec2{-side * 1, -12},
                                     base + Vec2{side * 8, -19}, 3.5f, 1.2f)),
               WithAlpha(Charcoal.light, 0.8f));
    }
}

void Halo(HdCanvas& c) {
    const Vec2 centre{96, 22};
    const Shape ellipse = Ellipse(centre, {30, 9.5f});
    const Shape ring = Outline(ellipse, 4.5f);
    c.Fill(Outline(ellipse, 8), WithAlpha(Hd::Gold.light, 0.6f), 4);
    c.Fill(Grow(ring, 2.5f), Hd::Gold.outline);
    c.Fill(ring, VerticalGradient(centre.y - 12, Hd::Gold.light, centre.y + 12, Hd::Gold.edge));
    c.Fill(Intersect(ring, Ellipse(centre + Vec2{-14, -9}, {12, 4})), WithAlpha(Hd::White, 0.85f), 1.5f);
}

void HeadbandTies(HdCanvas& c) {
    // The same point as the knot in Headband, so move both together. That knot, of radius 7.5, is
    // painted later and covers the start of both tails, which are 11 wide there.
    const Vec2 knot{141, Head.y - 16};
    ToyPart(c, Taper(knot, knot + Vec2{18, -4}, knot + Vec2{36, -20}, 11, 7), knot.y - 24, knot.y + 6, Ribbon,
            OutlineWidth, 2);
    ToyPart(c, Taper(knot, knot + Vec2{20, 6}, knot + Vec2{31, 22}, 11, 7), knot.y - 6, knot.y + 26, Ribbon,
            OutlineWidth, 2);
}

void Headband(HdCanvas& c) {
    const float top = Head.y - 25;
    const float bottom = Head.y - 12;
    const Shape band = ForeheadBand(top, bottom);
    ToyPart(c, band, top, bottom, Ribbon, 3, 2);
    // The cut is straight while the band curves, so the highlight is 4 units high in the middle
    // and runs out about 36 units to each side, where the band's top has dropped by 4.
    c.Fill(Intersect(band, HalfPlane({0, top + 4}, {0, 1})), WithAlpha(Ribbon.light, 0.55f));
    const Vec2 knot{141, Head.y - 16};
    ToyPart(c, Circle(knot, 7.5f), knot.y - 7.5f, knot.y + 7.5f, Ribbon, OutlineWidth, 2);
}

void Crown(HdCanvas& c) {
    const float bottom = Head.y - 31;
    const float top = Head.y - 48;
    const Shape band = RoundBox({67, top}, {125, bottom}, 4);
    const Shape points = Grow(Polygon({{67, top + 4},
                                       {66, Head.y - 66},
                                       {81, Head.y - 53},
                                       {96, Head.y - 73},
                                       {111, Head.y - 53},
                                       {126, Head.y - 66},
                                       {125, top + 4}}),
                              2.0f);
    const std::vector<Vec2> tips{{66, Head.y - 68}, {96, Head.y - 76}, {126, Head.y - 68}};
    std::vector<Shape> parts{band, points};
    for (Vec2 tip : tips) parts.push_back(Circle(tip, 5));
    // One joined shape gets a single outline around band, points and balls. The points start 4
    // units inside the band, so no gap opens between them.
    const Shape crown = Union(parts);
    ToyPart(c, crown, Head.y - 81, bottom, Hd::Gold, OutlineWidth, 3);
    c.Fill(Outline(band, 1.5f), WithAlpha(Hd::Gold.edge, 0.7f));
    Sheen(c, crown, {80, Head.y - 56}, {6, 10}, 0.55f, 2);
    for (Vec2 tip : tips) c.Fill(Circle(tip + Vec2{-1.5f, -1.5f}, 1.6f), WithAlpha(Hd::White, 0.9f));
    for (float x : {78.0f, 96.0f, 114.0f}) {
        const float r = x == 96.0f ? 5.0f : 4.0f;
        const Vec2 at{x, (top + bottom) * 0.5f};
        c.Fill(Circle(at, r + 1.5f), Ribbon.outline);
        c.Fill(Circle(at, r), VerticalGradient(at.y - r, Ribbon.light, at.y + r, Ribbon.edge));
        c.Fill(Circle(at + Vec2{-r * 0.35f, -r * 0.35f}, r * 0.3f), WithAlpha(Hd::White, 0.9f));
    }
}

}  // namespace

// Runs after the arms and before the head, so these parts lie over the body and under the head.
// The headband needs both passes: its tails are drawn here, its band and knot in front.
void DrawHdDecorationBehind(HdCanvas& c, const Skin& skin) {
    switch (skin.decoration) {
        case Decoration::Halo:
            Halo(c);
            break;
        case Decoration::Headband:
            HeadbandTies(c);
            break;
        case Decoration::Horns:
            Horns(c);
            break;
        default:
            break;
    }
}

// Runs after the eyes and mouth, so glasses and bands cover them. Horns and Halo are empty here
// because the other pass draws them in full. Without a default, a compiler that checks switches
// can report a decoration left out.
void DrawHdDecorationInFront(HdCanvas& c, const Skin& skin) {
    switch (skin.decoration) {
        case Decoration::None:
            break;
        case Decoration::Cap:
            Cap(c);
            break;
        case Decoration::Sunglasses:
            Sunglasses(c);
            break;
        case Decoration::Sweatband:
            Sweatband(c);
            break;
        case Decoration::StrawHat:
            StrawHatBrim(c);
            StrawHatCrown(c);
            break;
        case Decoration::Headphones:
            Headphones(c);
            break;
        case Decoration::Horns:
            break;
        case Decoration::Halo:
            break;
        case Decoration::Headband:
            Headband(c);
            break;
        case Decoration::Crown:
            Crown(c);
            break;
    }
}
