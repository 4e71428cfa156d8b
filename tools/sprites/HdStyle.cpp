/*
 * Builds the raised look from layers that the slab, disc and free-form functions share. RaisedBody
 * lays down outline, edge and shaded face, and each caller then adds a gloss fitted to its own
 * shape. Mark is separate and goes on afterwards, so that the gloss does not wash over it. The
 * edge and outline lie outside the face bounds, and the canvas needs room for both.
 */
#include "HdStyle.h"

#include <algorithm>

namespace {

/// The face, the darker edge and the outline; the gloss is left to the caller, whose shape knows
/// where its top is.
void RaisedBody(HdCanvas& canvas, const Shape& face, float top, float bottom, const Tones& tones,
                Relief relief) {
    // The face and its lowered copy together form the whole outline; the strip the face leaves
    // uncovered becomes the lower edge.
    const Shape silhouette = Union(face, Move(face, {0, relief.edge}));
    if (relief.outline > 0.0f) canvas.Fill(Grow(silhouette, relief.outline), tones.outline);
    canvas.Fill(silhouette, tones.edge);
    const float height = bottom - top;
    // For a face from 4 to 60 the full colour is reached at 4 + 0.7 * 56 = 43.2 and holds from
    // there down.
    canvas.Fill(face,
                VerticalGradient(top, Mix(tones.face, tones.light, 0.85f), top + 0.7f * height, tones.face));
    // A faint darker band along the bottom of the face separates it from the edge below.
    canvas.Fill(face, VerticalGradient(bottom - height * 0.18f, WithAlpha(tones.edge, 0.0f), bottom,
                                       WithAlpha(tones.edge, 0.35f)));
}

Paint Gloss(float top, float bottom) {
    return VerticalGradient(top, WithAlpha(Hd::White, 0.5f), bottom, WithAlpha(Hd::White, 0.06f));
}

}  // namespace

void ToySlab(HdCanvas& canvas, Vec2 min, Vec2 max, float radius, const Tones& tones, Relief relief,
             Finish finish) {
    const Shape face = RoundBox(min, max, radius);
    RaisedBody(canvas, face, min.y, max.y, tones, relief);
    if (finish == Finish::Matte) return;
    const float height = max.y - min.y;
    // Limited by both corner and height: radius 36 and height 106 give min(12.6, 10.6) = 10.6,
    // while very small slabs still get 3.
    const float inset = std::max(3.0f, std::min(radius * 0.35f, height * 0.1f));
    const float glossBottom = min.y + height * 0.45f;
    canvas.Fill(RoundBox({min.x + inset, min.y + inset * 0.7f}, {max.x - inset, glossBottom},
                         std::max(2.0f, radius - inset)),
                Gloss(min.y, glossBottom));
    // A small glint in the top-left corner catches the eye, as light on glossy plastic does.
    const float glint = std::max(1.5f, radius * 0.14f);
    const Vec2 at{min.x + radius * 0.62f, min.y + radius * 0.55f};
    canvas.Fill(Capsule(at, at + Vec2{glint * 1.6f, -glint * 0.55f}, glint * 1.3f),
                WithAlpha(Hd::White, 0.85f));
}

void ToyDisc(HdCanvas& canvas, Vec2 centre, float radius, const Tones& tones, Relief relief) {
    const Shape face = Circle(centre, radius);
    RaisedBody(canvas, face, centre.y - radius, centre.y + radius, tones, relief);
    const float top = centre.y - radius * 0.9f;
    canvas.Fill(Intersect(face, Ellipse(centre + Vec2{0, -radius * 0.42f}, {radius * 0.72f, radius * 0.46f})),
                Gloss(top, centre.y));
    // y points down, so -135 degrees is the upper left.
    const Vec2 at = centre + Polar(radius * 0.7f, Degrees(-135));
    canvas.Fill(Circle(at, radius * 0.09f), WithAlpha(Hd::White, 0.8f));
}

void ToyShape(HdCanvas& canvas, const Shape& face, float top, float bottom, const Tones& tones,
              Relief relief) {
    RaisedBody(canvas, face, top, bottom, tones, relief);
    const float height = bottom - top;
    // Shrinking the face leaves a margin around the gloss, and the half-plane keeps what lies
    // above 45% of the height. For 5 to 45 that is a margin of 2.4 and a cut at y = 23.
    canvas.Fill(Intersect(Grow(face, -height * 0.06f), HalfPlane({0, top + height * 0.45f}, {0, 1})),
                Gloss(top, top + height * 0.45f));
}

void Mark(HdCanvas& canvas, const Shape& shape, Color fill, Color rimColor, float rim, float drop) {
    const Shape outer = rim > 0.0f ? Grow(shape, rim) : shape;
    // The shadow is cast by the rimmed shape and painted first, so the mark covers all but its
    // lower part.
    if (drop > 0.0f) canvas.Fill(Move(outer, {0, drop}), Hex(0x000000, 0.28f), drop * 0.4f);
    if (rim > 0.0f) canvas.Fill(outer, rimColor);
    canvas.Fill(shape, fill);
}
