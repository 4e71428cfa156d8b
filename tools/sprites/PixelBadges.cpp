/*
 * Draws the badges, coins, toggles and other small marks of the pixel set and appends them to the
 * caller's list. Each builder paints a local canvas from back to front, since later inks replace
 * earlier ones, then calls Outline and hands the canvas to MakeSprite. Outline comes last because
 * it draws on the clear pixels around the finished silhouette, so the artwork leaves a one-pixel
 * margin for it. Enabled and disabled versions share a builder and differ in their inks.
 */
#include "Glyphs.h"
#include "PixelMarks.h"
#include "PixelStyle.h"
#include "SpriteSets.h"

namespace {

Sprite Video(const char* name, const Ramp& ramp) {
    PixelCanvas c(16, 16);
    PixelSlab(c, 1, 1, 15, 13, 3, ramp, 2);
    c.Stamp(6, 3, Marks::Play(), Ink::White, ramp.edge);
    c.Outline(Ink::Outline);
    return MakeSprite(name, c);
}

/// A coin face: dark rim, face, embossed star, light on the upper left.
void Coin(PixelCanvas& c, Vec2 centre, float radius, const Ramp& ramp, Ink deep) {
    const Shape disc = Circle(centre, radius);
    // Only the part sticking out below the disc survives the next fill, giving the coin a thin
    // underside.
    c.Fill(Move(disc, {0, 1}), deep);
    c.Fill(disc, ramp.edge);
    c.Fill(Circle(centre, radius - 1.3f), ramp.face);
    // The smaller circle is pushed down and right, so subtracting it leaves a crescent about 1.9
    // px thick at the upper left. The half plane keeps the side opposite its normal, here the
    // upper left.
    c.Shade(Intersect(Subtract(disc, Circle(centre + Vec2{0.8f, 0.8f}, radius - 0.8f)),
                      HalfPlane(centre, {1, 1})),
            ramp.light);
    const Bitmap& star = Marks::Star();
    // Truncation picks whole pixels: a centre of (6, 5.5) puts the 5 x 5 star at (4, 3), covering
    // columns 4 to 8 and rows 3 to 7.
    const int sx = static_cast<int>(centre.x) - BitmapWidth(star) / 2;
    const int sy = static_cast<int>(centre.y) - BitmapHeight(star) / 2;
    c.Stamp(sx, sy, star, ramp.light, Ink::Clear, ramp.edge);
}

Sprite Money(const char* name, const Ramp& ramp, Ink deep) {
    PixelCanvas c(12, 12);
    Coin(c, {6, 5.5f}, 4.6f, ramp, deep);
    c.Outline(Ink::Outline);
    return MakeSprite(name, c);
}

/// One coin of a stack seen at an angle: the top ellipse over a two-pixel band.
void StackedCoin(PixelCanvas& c, Vec2 top, const Ramp& ramp, Ink deep) {
    const Shape cap = Ellipse(top, {5.2f, 1.7f});
    // The box fills the sides between the cap and its copy two pixels lower; the cap is painted
    // afterwards, over the box's upper part.
    c.Fill(Union(Move(cap, {0, 2}), RoundBox(top - Vec2{5.2f, 0}, top + Vec2{5.2f, 2}, 0)), ramp.edge);
    c.Shade(Intersect(Move(cap, {0, 2}), HalfPlane(top + Vec2{0, 2.5f}, {0, -1})), deep);
    c.Fill(cap, ramp.face);
    c.Shade(Intersect(cap, HalfPlane(top, {0, 1})), ramp.light);
}

Sprite BigMoney(const char* name, const Ramp& ramp, Ink deep) {
    PixelCanvas c(24, 24);
    // Stacks grow upwards in steps of 3, so each new coin covers the back of the one below. The
    // left stack is drawn second and stands in front where the two overlap, around x = 9.3 to
    // 12.7.
    for (int k = 0; k < 5; ++k) StackedCoin(c, {14.5f, 17.5f - 3.0f * k}, ramp, deep);
    for (int k = 0; k < 3; ++k) StackedCoin(c, {7.5f, 19.5f - 3.0f * k}, ramp, deep);
    c.Outline(Ink::Outline);
    return MakeSprite(name, c);
}

Sprite Free(const char* name, const Ramp& ramp) {
    PixelCanvas c(26, 12);
    // The triangle runs to x = 5.5, half a pixel into the box, so the point and the body join.
    const Shape tag = Union(RoundBox({5, 1}, {25, 10}, 2), Polygon({{1, 5.5f}, {5.5f, 1}, {5.5f, 10}}));
    c.Fill(Move(tag, {0, 1}), ramp.edge);
    c.Fill(tag, ramp.face);
    c.Set(4, 5, Ink::Outline);  // the tag's string hole
    c.Stamp(8, 3, PixelText("FREE"), Ink::White, Ink::Clear, ramp.edge);
    c.Outline(Ink::Outline);
    return MakeSprite(name, c);
}

Sprite FlyingCoin() {
    PixelCanvas c(16, 16);
    Coin(c, {8, 7.5f}, 6.6f, Px::Gold, Ink::Gold4);
    c.Outline(Ink::Outline);
    return MakeSprite("coin", c);
}

Sprite RedDot() {
    PixelCanvas c(10, 10);
    c.Fill(Circle({5, 5}, 4.2f), Ink::White);
    c.Fill(Circle({5, 5}, 2.9f), Ink::Red2);
    c.Set(4, 3, Ink::Red1);
    c.Outline(Ink::Outline);
    return MakeSprite("red_dot", c);
}

Sprite Toggle(bool on) {
    PixelCanvas c(24, 14);
    const Ramp& ramp = on ? Px::Green : Px::Grey;
    const Shape track = RoundBox({1, 2}, {23, 12}, 5);
    c.Fill(track, ramp.face);
    // Subtracting a copy moved down by two leaves the top two pixels of the track, which reads as
    // an inner shadow.
    c.Shade(Subtract(track, Move(track, {0, 2})), ramp.edge);
    // The two positions mirror each other about x = 12, the middle of the canvas.
    const Vec2 knob{on ? 17.0f : 7.0f, 6.5f};
    c.Fill(Circle(knob + Vec2{0, 1}, 5.2f), Ink::Grey2);
    c.Fill(Circle(knob, 5.2f), Ink::White);
    c.Shade(Intersect(Circle(knob, 5.2f), HalfPlane(knob + Vec2{0, 2}, {0, -1})), Ink::Grey1);
    c.Outline(Ink::Outline);
    return MakeSprite(on ? "toggle_on" : "toggle_off", c);
}

Sprite Check() {
    PixelCanvas c(16, 14);
    c.Stamp(2, 2, Marks::Tick(), Ink::Green2, Ink::Clear, Ink::Green3);
    // Has to come before Outline: it looks for clear pixels above the mark, and Outline would have
    // painted them.
    LightTops(c, Ink::Green2, Ink::Green1);
    c.Outline(Ink::Outline);
    return MakeSprite("check", c);
}

}  // namespace

void AddPixelBadges(std::vector<Sprite>& out) {
    out.push_back(Video("video_enable", Px::Red));
    out.push_back(Video("video_disable", Px::Grey));
    out.push_back(Money("money_enable", Px::Gold, Ink::Gold4));
    // Here `deep` equals the ramp's own edge ink, so the underside blends with the rim.
    out.push_back(Money("money_disable", Px::Grey, Ink::Grey3));
    out.push_back(BigMoney("bigmoney_enable", Px::Gold, Ink::Gold4));
    out.push_back(BigMoney("bigmoney_disable", Px::Grey, Ink::Grey3));
    out.push_back(Free("free_enable", Px::Orange));
    out.push_back(Free("free_disable", Px::Grey));
    out.push_back(FlyingCoin());
    out.push_back(RedDot());
    out.push_back(Toggle(true));
    out.push_back(Toggle(false));
    out.push_back(Check());
}
