#pragma once

#include "Image.h"
#include "Palette.h"
#include "PixelCanvas.h"
#include "Skins.h"

// The pixel skin icons draw with the UI palette (outline, white, gold) plus the inks here, which
// number on from the UI palette's last entry so that one PixelCanvas holds both. Resolve such a
// canvas with ResolveSkinIcon: PixelCanvas::Resolve knows only the UI inks.

namespace SkinInk {
constexpr Ink At(int k) {
    return static_cast<Ink>(static_cast<int>(Ink::Count) + k);
}
/// Skin i's body colour is At(2i), its shaded lower edge At(2i + 1).
inline constexpr int BodyInks = 2 * SkinCount;
inline constexpr Ink Straw = At(BodyInks);
inline constexpr Ink StrawShade = At(BodyInks + 1);
inline constexpr Ink Pink = At(BodyInks + 2);  // blush and tongue
inline constexpr int Count = BodyInks + 3;
}  // namespace SkinInk

/// Face and shade of a skin's body in the pixel set.
struct BodyRamp {
    Ink face;
    Ink shade;
};
BodyRamp BodyInks(int skin);

/// The colour of any ink, a UI one or a skin one.
Color SkinInkColor(Ink ink);

/// The canvas as an image, through SkinInkColor.
Image ResolveSkinIcon(const PixelCanvas& canvas);
