/*
 * Paints two views of a coin as layers of fills, from the outline at the back to the highlights in
 * front. Sizes derive from the radius, with minimum widths so that thin lines survive on small
 * coins. The outline and edge extend past the given radius, so callers must leave room on the
 * canvas.
 */
#include "HdCoins.h"

#include <algorithm>

#include "IconShapes.h"

void CoinFace(HdCanvas& c, Vec2 centre, float radius, const Tones& tones) {
    const float thickness = radius * 0.14f;
    // A radius of 40 gives 3.2, while 17 would give 1.36 and is raised to 2.
    const float outline = std::max(2.0f, radius * 0.08f);
    const Shape disc = Circle(centre, radius);
    const Shape body = Union(disc, Move(disc, {0, thickness}));
    c.Fill(Grow(body, outline), tones.outline);
    c.Fill(body, tones.edge);
    // Only the ring outside 0.76 of the radius stays visible as the rim, because the face covers
    // the rest.
    c.Fill(disc, VerticalGradient(centre.y - radius, tones.light, centre.y + radius, tones.edge));
    const float inner = radius * 0.76f;
    const Shape face = Circle(centre, inner);
    // This gradient brightens downwards, against the rim's, which keeps the two apart.
    c.Fill(face, VerticalGradient(centre.y - inner, tones.face, centre.y + inner,
                                  Mix(tones.face, tones.light, 0.5f)));
    c.Fill(Outline(face, std::max(1.5f, radius * 0.05f)), WithAlpha(tones.outline, 0.45f));
    // The star is embossed: its light bevel sits above a darker copy.
    const Shape star = Place(Glyph::Star(0.5f, 0.22f), centre, radius * 1.05f);
    c.Fill(Move(star, {0, radius * 0.04f}), WithAlpha(tones.outline, 0.5f));
    c.Fill(star, VerticalGradient(centre.y - inner * 0.5f, tones.light, centre.y + inner * 0.5f, tones.face));
    // Shine across the upper left of the rim, then a glint.
    c.Fill(Intersect(disc, Arc(centre, radius * 0.88f, Degrees(-165), Degrees(-105), radius * 0.1f)),
           WithAlpha(Hd::White, 0.85f));
    c.Fill(Circle(centre + Polar(radius * 0.88f, Degrees(-90)), radius * 0.05f), WithAlpha(Hd::White, 0.85f));
}

void StackedCoin(HdCanvas& c, Vec2 top, Vec2 radii, float thickness, const Tones& tones) {
    const Shape cap = Ellipse(top, radii);
    // The box fills the sides between the cap and its lowered copy; its square top is hidden later
    // by the cap.
    const Shape side = Union(
        {Move(cap, {0, thickness}), RoundBox(top - Vec2{radii.x, 0}, top + Vec2{radii.x, thickness}, 0)});
    const float outline = std::max(1.5f, radii.y * 0.25f);
    c.Fill(Grow(Union(cap, side), outline), tones.outline);
    c.Fill(side, VerticalGradient(top.y, tones.edge, top.y + thickness + radii.y,
                                  Mix(tones.edge, tones.outline, 0.35f)));
    // Milled edge: a light line along the middle of the band.
    c.Fill(Intersect(side, Outline(Move(cap, {0, thickness * 0.5f}), 1.2f)), WithAlpha(tones.light, 0.55f));
    c.Fill(cap, VerticalGradient(top.y - radii.y, tones.light, top.y + radii.y, tones.face));
    c.Fill(Outline(Ellipse(top, radii * 0.68f), std::max(1.2f, radii.y * 0.14f)),
           WithAlpha(tones.edge, 0.8f));
}
