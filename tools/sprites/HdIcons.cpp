#include "HdStyle.h"
#include "IconShapes.h"
#include "SpriteSets.h"

namespace {

constexpr Vec2 Centre{64, 60};
constexpr float Radius = 54;
constexpr float GlyphScale = Radius * 0.6f;  // pixels per glyph unit

/// A round HUD button: a raised disc with the white mark on it.
Sprite RoundIcon(const char* name, const Tones& tones, const Shape& glyph) {
    HdCanvas c(128, 128);
    ToyDisc(c, Centre, Radius, tones, {8, 4});
    Mark(c, Place(glyph, Centre, GlyphScale), Hd::White, {}, 0, 4);
    return MakeSprite(name, c);
}

/// A mark with a bar across it, for the "off" states; the bar's rim in the disc colour cuts a gap
/// through the mark so the two stay apart.
Sprite CrossedIcon(const char* name, const Tones& tones, const Shape& glyph) {
    HdCanvas c(128, 128);
    ToyDisc(c, Centre, Radius, tones, {8, 4});
    Mark(c, Place(glyph, Centre, GlyphScale), Hd::White, {}, 0, 4);
    Mark(c, Place(Glyph::Slash(0.2f), Centre, GlyphScale), Hd::White, tones.face, 5, 0);
    return MakeSprite(name, c);
}

}  // namespace

void AddHdIcons(std::vector<Sprite>& out) {
    out.push_back(RoundIcon("icon_settings", Hd::Blue, Glyph::Gear()));
    out.push_back(RoundIcon("icon_shop", Hd::Orange, Glyph::Shirt()));
    out.push_back(RoundIcon("icon_restart", Hd::Blue, Glyph::Restart()));
    out.push_back(RoundIcon("icon_more", Hd::Blue, Glyph::Grid()));
    out.push_back(RoundIcon("icon_close", Hd::Red, Glyph::Cross()));
    out.push_back(RoundIcon("icon_sound_on", Hd::Blue, Union(Glyph::Speaker(), Glyph::Waves())));
    out.push_back(CrossedIcon("icon_sound_off", Hd::Grey, Union(Glyph::Speaker(), Glyph::Waves())));
    out.push_back(RoundIcon("icon_vibrate_on", Hd::Blue, Union(Glyph::Phone(), Glyph::Buzz())));
    out.push_back(CrossedIcon("icon_vibrate_off", Hd::Grey, Union(Glyph::Phone(), Glyph::Buzz())));
}
