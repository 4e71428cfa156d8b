#include "PixelMarks.h"
#include "PixelStyle.h"
#include "SpriteSets.h"

namespace {

constexpr Vec2 Centre{12, 11};
constexpr float Radius = 9.5f;

/// A round HUD button, 24 x 24: a raised disc with the white mark centred on it.
Sprite RoundIcon(const char* name, const Ramp& ramp, const Bitmap& mark) {
    PixelCanvas c(24, 24);
    PixelDisc(c, Centre, Radius, ramp, 2);
    const int x = static_cast<int>(Centre.x) - BitmapWidth(mark) / 2;
    const int y = static_cast<int>(Centre.y) - BitmapHeight(mark) / 2;
    // A rim in the edge tone keeps the white mark clear of the lit band behind it.
    c.Stamp(x, y, mark, Ink::White, ramp.edge);
    // Gaps cut by an "off" bar take the face colour.
    c.Blit(x, y, mark, Ink::White, ramp.face);
    c.Outline(Ink::Outline);
    return MakeSprite(name, c);
}

}  // namespace

void AddPixelIcons(std::vector<Sprite>& out) {
    out.push_back(RoundIcon("icon_settings", Px::Blue, Marks::Gear()));
    out.push_back(RoundIcon("icon_shop", Px::Orange, Marks::Shirt()));
    out.push_back(RoundIcon("icon_restart", Px::Blue, Marks::Restart()));
    out.push_back(RoundIcon("icon_more", Px::Blue, Marks::Grid()));
    out.push_back(RoundIcon("icon_close", Px::Red, Marks::Cross()));
    out.push_back(RoundIcon("icon_sound_on", Px::Blue, Marks::Speaker()));
    out.push_back(RoundIcon("icon_sound_off", Px::Grey, WithSlash(Marks::SpeakerBody())));
    out.push_back(RoundIcon("icon_vibrate_on", Px::Blue, Marks::Phone()));
    out.push_back(RoundIcon("icon_vibrate_off", Px::Grey, WithSlash(Marks::PhoneBody())));
}
