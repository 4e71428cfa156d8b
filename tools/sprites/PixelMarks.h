#pragma once

#include <string>
#include <vector>

// Hand-placed bitmaps of the icon marks for the pixel set ('#' set). At these sizes a drawn shape
// sampled on the grid loses its strokes, so every pixel here is chosen.
using Bitmap = std::vector<std::string>;

namespace Marks {
const Bitmap& Gear();
const Bitmap& Shirt();
const Bitmap& Restart();
const Bitmap& Grid();
const Bitmap& Cross();
const Bitmap& Speaker();
/// The speaker without its sound waves.
const Bitmap& SpeakerBody();
const Bitmap& Phone();
/// The phone without its buzz lines.
const Bitmap& PhoneBody();
const Bitmap& Tick();
const Bitmap& Play();
const Bitmap& Star();
}  // namespace Marks

/// The mark with a bar from its top-left to its bottom-right corner, for "off" states. The bar is
/// two pixels wide, with a one-pixel gap ('o') either side that keeps it apart from the mark.
Bitmap WithSlash(const Bitmap& mark);

/// Width of a bitmap (its first row).
inline int BitmapWidth(const Bitmap& b) {
    return b.empty() ? 0 : static_cast<int>(b[0].size());
}
inline int BitmapHeight(const Bitmap& b) {
    return static_cast<int>(b.size());
}
