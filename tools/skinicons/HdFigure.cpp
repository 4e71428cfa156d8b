/*
 * Paints a skin's whole figure back to front: ground shadow, legs, body, arms, the decoration
 * parts behind the head, the head, blush, eyes, mouth and finally the decoration in front.
 * BodyTones derives a set of four tones from the skin's one body colour, and ToyPart uses such a
 * set to give limbs, torso and head the same moulded look; the decorations are built with it too.
 * The eye and mouth drawers choose their strokes by the skin's style and get their position from
 * DrawHdFigure.
 */
#include "HdFigure.h"

#include <algorithm>

namespace {

using namespace Hd::Figure;

constexpr Color Dark = Hex(0x1E2233);
constexpr Color Blush = Hex(0xFF5E7E);

/// Lightness of a colour as the eye sees it, 0 to 1.
float Luma(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

void DrawEye(HdCanvas& c, const Skin& skin, Vec2 at, float side) {
    constexpr Vec2 radii{6.5f, 8.5f};
    switch (skin.eyes) {
        case Eyes::Round:
            c.Fill(Ellipse(at, radii), FaceInk);
            c.Fill(Circle(at + Vec2{-1.8f, -3.4f}, 2.7f), Hd::White);
            c.Fill(Circle(at + Vec2{2.4f, 3.4f}, 1.3f), WithAlpha(Hd::White, 0.8f));
            break;
        case Eyes::Happy:
            c.Fill(Arc(at + Vec2{0, 4}, 7, Degrees(200), Degrees(340), 4.5f), FaceInk);
            break;
        case Eyes::Closed:
            c.Fill(Arc(at + Vec2{0, -3}, 7, Degrees(20), Degrees(160), 4.5f), FaceInk);
            break;
        case Eyes::Lidded: {
            // Heavy upper lids, a touch lower on the outer side: calm and pleased with itself.
            const Shape lid = HalfPlane(at + Vec2{0, -2.0f}, {-side * 0.12f, 1});
            c.Fill(Subtract(Ellipse(at, radii), lid), FaceInk);
            // The stroke lies along the cut: a slope of 0.12 over 7.5 units makes the 0.9 by which
            // its ends differ from the middle. Change the slope and the ends together.
            c.Fill(Capsule(at + Vec2{-7.5f, -2.0f - side * 0.9f}, at + Vec2{7.5f, -2.0f + side * 0.9f}, 3.5f),
                   FaceInk);
            c.Fill(Circle(at + Vec2{-1.8f, 1.2f}, 2.1f), Hd::White);
            break;
        }
        case Eyes::Sly: {
            // Round eyes with their inner corners cut down into a mischievous frown.
            c.Fill(Subtract(Ellipse(at, radii), HalfPlane(at + Vec2{0, -4.0f}, {side * 0.6f, 1})), FaceInk);
            c.Fill(Circle(at + Vec2{-1.6f, -0.6f}, 2.3f), Hd::White);
            break;
        }
        case Eyes::Determined: {
            // White eyes with dark pupils read on a dark body; the inner corners dip into a frown.
            const Shape white =
                Subtract(Ellipse(at, {8.5f, 7.5f}), HalfPlane(at + Vec2{0, -2.5f}, {side * 0.45f, 1}));
            c.Fill(Grow(white, 2.0f), Dark);
            c.Fill(white, Hd::White);
            c.Fill(Intersect(Circle(at + Vec2{-side * 1.5f, 1.0f}, 4.2f), white), FaceInk);
            c.Fill(Circle(at + Vec2{-side * 1.5f - 1.2f, -0.3f}, 1.3f), Hd::White);
            break;
        }
        case Eyes::Hidden:
            break;
    }
}

void DrawMouth(HdCanvas& c, const Skin& skin, Vec2 at) {
    switch (skin.mouth) {
        case Mouth::Smile:
            c.Fill(Arc(at + Vec2{0, -5}, 8, Degrees(30), Degrees(150), 4.0f), FaceInk);
            break;
        case Mouth::Grin: {
            const Shape open =
                Intersect(Ellipse(at + Vec2{0, -2}, {10, 10}), HalfPlane(at + Vec2{0, -2}, {0, -1}));
            const Shape mouth = Grow(open, 1.0f);
            c.Fill(mouth, FaceInk);
            // The tongue begins 2.5 below `at` and the opening ends at 8. Clipping to the opening
            // as it was before growing keeps a rim of ink 1 unit wide around it.
            c.Fill(Intersect(open, Circle(at + Vec2{0, 10}, 7.5f)), Hex(0xF26D7D));
            break;
        }
        case Mouth::Smirk:
            c.Fill(Arc(at + Vec2{3, -9}, 11, Degrees(40), Degrees(115), 4.0f), FaceInk);
            c.Fill(Capsule(at + Vec2{10.5f, -3.5f}, at + Vec2{13, -6}, 3.0f), FaceInk);
            break;
        case Mouth::Fang: {
            c.Fill(Arc(at + Vec2{0, -6}, 9, Degrees(25), Degrees(155), 4.0f), FaceInk);
            const Vec2 tooth = at + Vec2{4.5f, 2.2f};
            const Shape fang =
                Polygon({tooth + Vec2{-2.8f, 0}, tooth + Vec2{2.8f, -0.8f}, tooth + Vec2{0.4f, 5}});
            c.Fill(Grow(fang, 1.4f), FaceInk);
            c.Fill(fang, Hd::White);
            break;
        }
        case Mouth::Flat:
            c.Fill(Capsule(at + Vec2{-5, 0}, at + Vec2{5, 0}, 3.8f), FaceInk);
            break;
    }
}

}  // namespace

// Each share says how far the face colour moves towards the tint: 0.72 of the way to Dark for the
// outline, 0.3 for the lower edge.
Tones BodyTones(uint32_t body) {
    const Color face = Hex(body);
    // Dark bodies need their light lifted further to show any modelling.
    const float lift = Luma(face) < 0.35f ? 0.42f : 0.5f;
    return {Mix(face, Dark, 0.72f), Mix(face, Dark, 0.3f), face, Mix(face, Hd::White, lift)};
}

void ToyPart(HdCanvas& c, const Shape& face, float top, float bottom, const Tones& tones, float outline,
             float edge) {
    // The silhouette is the face joined with a copy `edge` units lower. The face is then painted
    // over it, so the edge tone shows only as a strip along the bottom.
    const Shape silhouette = Union(face, Move(face, {0, edge}));
    if (outline > 0.0f) c.Fill(Grow(silhouette, outline), tones.outline);
    c.Fill(silhouette, tones.edge);
    const float height = bottom - top;
    // `top` and `bottom` only place the shading and do not clip the shape. For the torso, 120 to
    // 164, the light fades out at 148.6 and the shade begins at 155.2, with the plain face tone
    // between them.
    c.Fill(face, VerticalGradient(top, Mix(tones.face, tones.light, 0.8f), top + 0.65f * height, tones.face));
    c.Fill(face, VerticalGradient(bottom - height * 0.2f, WithAlpha(tones.edge, 0.0f), bottom,
                                  WithAlpha(tones.edge, 0.4f)));
}

void Sheen(HdCanvas& c, const Shape& within, Vec2 centre, Vec2 radii, float alpha, float softness) {
    // Shrinking the part by the softness leaves room for the blur, which would otherwise spill
    // over the part's border.
    c.Fill(Intersect(Grow(within, -softness), Ellipse(centre, radii)), WithAlpha(Hd::White, alpha), softness);
}

void DrawHdFigure(HdCanvas& c, const Skin& skin) {
    const Tones tones = BodyTones(skin.body);
    // Legs, then the body, then the arms over its sides, then the head: every part keeps its own
    // outline, so the figure reads as jointed pieces.
    c.Fill(Ellipse({96, 185}, {36, 5}), Hex(0x000000, 0.16f), 3);
    for (float side : {-1.0f, 1.0f}) {
        // A stubby leg on a foot that points a little outwards.
        const Shape leg = Union(Capsule({96 + side * 11, 156}, {96 + side * 12, 168}, 21),
                                Ellipse({96 + side * 15, 174}, {13, 8.5f}));
        // The legs reach up to about 146 and the body down to 164, so the body, painted next,
        // hides their tops.
        ToyPart(c, leg, 146, 182, tones);
    }
    const Shape body = RoundBox({72, 120}, {120, 164}, 21);
    ToyPart(c, body, 120, 164, tones);
    Sheen(c, body, {86, 131}, {8, 5}, 0.35f, 2.5f);
    for (float side : {-1.0f, 1.0f}) {
        // Short arms held out from the body, ending in round mitts.
        const Vec2 hand{96 + side * 41, 147};
        const Shape arm = Union(Capsule({96 + side * 20, 130}, hand, 15), Circle(hand, 9));
        ToyPart(c, arm, 124, 156, tones);
    }
    const Shape head = Ellipse(Head, HeadRadii);
    // Painted here, the decoration lies over the body and arms, and the head can still cover it;
    // after the head, the roots of the horns would show.
    DrawHdDecorationBehind(c, skin);
    ToyPart(c, head, Head.y - HeadRadii.y, Head.y + HeadRadii.y, tones, OutlineWidth, EdgeHeight + 1);
    Sheen(c, head, Head + Vec2{-22, -25}, {15, 9}, 0.55f, 4.0f);
    c.Fill(Circle(Head + Vec2{-31, -17}, 3.5f), WithAlpha(Hd::White, 0.75f));

    if (skin.blush) {
        for (float side : {-1.0f, 1.0f}) {
            c.Fill(Ellipse(Head + Vec2{side * 28, 13}, {8, 4.5f}), WithAlpha(Blush, 0.42f), 2.0f);
        }
    }
    for (float side : {-1.0f, 1.0f}) DrawEye(c, skin, Head + Vec2{side * 17, 3}, side);
    DrawMouth(c, skin, Head + Vec2{0, 20});
    DrawHdDecorationInFront(c, skin);
}
