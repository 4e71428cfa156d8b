/*
 * Turns the skin icons' ink numbers into colours. BodyInks hands out the pair of inks for a skin,
 * and ResolveSkinIcon later sends each pixel through SkinInkColor, which looks the body colour up
 * in the catalogue.
 */
#include "SkinPalette.h"

#include <cmath>
#include <stdexcept>

#include "HdFigure.h"
#include "Skins.h"

BodyRamp BodyInks(int skin) {
    // With 10 skins there are 20 body inks: skin 9 ends at ink 19 and passes, while skin 10
    // throws.
    if (skin < 0 || 2 * skin + 1 >= SkinInk::BodyInks) throw std::out_of_range("no body inks for that skin");
    return {SkinInk::At(2 * skin), SkinInk::At(2 * skin + 1)};
}

Color SkinInkColor(Ink ink) {
    const int index = static_cast<int>(ink);
    if (index < static_cast<int>(Ink::Count)) return InkColor(ink);
    const int k = index - static_cast<int>(Ink::Count);
    // Two inks per skin: k = 13 is skin 6, and being odd it takes the edge tone.
    if (k < SkinInk::BodyInks) {
        // The same tones as the HD set: the body colour and its lower edge.
        const Tones tones = BodyTones(AllSkins().at(k / 2).body);
        return k % 2 == 0 ? tones.face : tones.edge;
    }
    // The cases follow the order in which SkinInk numbers its extra inks after the body inks.
    switch (k - SkinInk::BodyInks) {
        case 0:
            return Hex(0xE8C06A);  // Straw
        case 1:
            return Hex(0xB07E34);  // StrawShade
        case 2:
            return Hex(0xFF7E95);  // Pink
        default:
            throw std::out_of_range("unknown skin ink");
    }
}

Image ResolveSkinIcon(const PixelCanvas& canvas) {
    Image image(canvas.Width(), canvas.Height());
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const Color c = SkinInkColor(canvas.Get(x, y));
            uint8_t* out = image.At(x, y);
            out[0] = static_cast<uint8_t>(std::lround(c.r * 255.0f));
            out[1] = static_cast<uint8_t>(std::lround(c.g * 255.0f));
            out[2] = static_cast<uint8_t>(std::lround(c.b * 255.0f));
            out[3] = static_cast<uint8_t>(std::lround(c.a * 255.0f));
        }
    }
    return image;
}
