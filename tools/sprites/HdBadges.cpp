/*
 * Draws the small HD badges, coins, toggles and marks, each on a canvas of its own. Fills go from
 * back to front, since a later one covers an earlier one, and MakeSprite then takes the finished
 * canvas with its name. Enabled and disabled variants share one drawing function and mostly differ
 * in tones alone, which keeps their outlines identical. AddHdBadges appends the results to the
 * caller's list.
 */
#include "Glyphs.h"
#include "HdCoins.h"
#include "HdStyle.h"
#include "IconShapes.h"
#include "SpriteSets.h"

namespace {

constexpr Tones Knob{Hex(0x4E5664), Hex(0xC3CAD5), Hex(0xFFFFFF), Hex(0xFFFFFF)};

Sprite Video(const char* name, const Tones& tones) {
    HdCanvas c(72, 72);
    ToySlab(c, {5, 4}, {67, 60}, 16, tones, {6, 3});
    // With a rim of 0 the rim colour is not used, so an empty one will do.
    Mark(c, Place(Glyph::Play(), {37, 32}, 19), Hd::White, {}, 0, 3);
    return MakeSprite(name, c);
}

Sprite Money(const char* name, const Tones& tones) {
    HdCanvas c(64, 64);
    CoinFace(c, {32, 29}, 25, tones);
    return MakeSprite(name, c);
}

Sprite BigMoney(const char* name, const Tones& tones) {
    HdCanvas c(96, 96);
    const Vec2 radii{20, 7.5f};
    // Coins rise 9 pixels apart but are 7.5 thick, which leaves 1.5 pixels of outline between
    // them. The loops go from the bottom up so that each coin covers the one below.
    const float step = 9.0f;
    // Back stack, front stack, then one coin standing against them.
    for (int k = 0; k < 5; ++k) StackedCoin(c, {58, 70 - step * k}, radii, step - 1.5f, tones);
    for (int k = 0; k < 3; ++k) StackedCoin(c, {30, 80 - step * k}, radii, step - 1.5f, tones);
    CoinFace(c, {70, 64}, 17, tones);
    return MakeSprite(name, c);
}

Sprite Free(const char* name, const Tones& tones) {
    HdCanvas c(128, 56);
    // The hole does not become transparent: the face copy lowered by 5 narrows it to a 3-pixel
    // slit, which the 3-pixel outline then fills.
    const Shape tag =
        Subtract(Union(RoundBox({24, 5}, {123, 45}, 11), Grow(Polygon({{7, 25}, {28, 5}, {28, 45}}), 2)),
                 Circle({21, 25}, 4));
    ToyShape(c, tag, 5, 45, tones, {5, 3});
    const float height = 24;
    const float weight = 6.5f;
    // The text is 73.6 wide, so it starts at x = 39.2; 13 + 24 / 2 = 25 is also the middle of the
    // face.
    const float width = StrokeTextWidth("FREE", height, weight);
    Mark(c, StrokeText("FREE", {76 - width * 0.5f, 13}, height, weight), Hd::White, tones.outline, 2.5f, 2);
    return MakeSprite(name, c);
}

Sprite Coin() {
    HdCanvas c(96, 96);
    CoinFace(c, {48, 45}, 40, Hd::Gold);
    return MakeSprite("coin", c);
}

Sprite RedDot() {
    HdCanvas c(48, 48);
    // The blur reaches 21.5 + 1.5 = 23 pixels from the centre, just inside the 24 available.
    c.Fill(Circle({24, 24}, 21.5f), Hex(0x000000, 0.3f), 1.5f);
    c.Fill(Circle({24, 24}, 20), Hd::White);
    c.Fill(Circle({24, 24}, 15), VerticalGradient(9, Hd::Red.light, 39, Hd::Red.edge));
    c.Fill(Ellipse({24, 17}, {9, 5}), WithAlpha(Hd::White, 0.45f));
    return MakeSprite("red_dot", c);
}

Sprite Toggle(bool on) {
    HdCanvas c(128, 72);
    const Tones& tones = on ? Hd::Green : Hd::Grey;
    const Shape track = RoundBox({5, 8}, {123, 64}, 28);
    c.Fill(Grow(track, 3), tones.outline);
    // The track is sunk in: darker at the top, where the inner shadow falls.
    c.Fill(track, VerticalGradient(8, tones.edge, 64, tones.face));
    c.Fill(Intersect(track, Subtract(track, Move(track, {0, 5}))), Hex(0x000000, 0.18f));
    if (on) {
        c.Fill(RoundBox({33, 26}, {39, 46}, 3), WithAlpha(Hd::White, 0.9f));
    } else {
        c.Fill(Outline(Circle({92, 36}, 8), 5), WithAlpha(tones.outline, 0.6f));
    }
    // The knob sits 30 pixels either side of the track's middle at x = 64, opposite the bar or
    // ring, so it hides neither.
    ToyDisc(c, {on ? 94.0f : 34.0f, 33}, 23, Knob, {5, 3});
    return MakeSprite(on ? "toggle_on" : "toggle_off", c);
}

Sprite Check() {
    HdCanvas c(96, 96);
    // The rims below wrap the tick plus a copy 6 pixels lower, matching the relief edge passed to
    // ToyShape; a change to one needs the other.
    const Shape tick = Place(Glyph::Tick(0.34f), {47, 44}, 40);
    // A white rim lets the tick stand on any colour, the dark outline around that on light ones.
    c.Fill(Grow(Union(tick, Move(tick, {0, 6})), 8), Hd::Ink);
    c.Fill(Grow(Union(tick, Move(tick, {0, 6})), 5.5f), Hd::White);
    ToyShape(c, tick, 14, 74, Hd::Green, {6, 2});
    return MakeSprite("check", c);
}

}  // namespace

void AddHdBadges(std::vector<Sprite>& out) {
    out.push_back(Video("video_enable", Hd::Red));
    out.push_back(Video("video_disable", Hd::Grey));
    out.push_back(Money("money_enable", Hd::Gold));
    out.push_back(Money("money_disable", Hd::Grey));
    out.push_back(BigMoney("bigmoney_enable", Hd::Gold));
    out.push_back(BigMoney("bigmoney_disable", Hd::Grey));
    out.push_back(Free("free_enable", Hd::Orange));
    out.push_back(Free("free_disable", Hd::Grey));
    out.push_back(Coin());
    out.push_back(RedDot());
    out.push_back(Toggle(true));
    out.push_back(Toggle(false));
    out.push_back(Check());
}
