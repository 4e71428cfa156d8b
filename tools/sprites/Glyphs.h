#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Shape.h"

// The few letters the sprites carry ("FREE", "x2", "x3", "x4"), drawn by us so no font is needed.

/// Text as bold rounded strokes. `origin` is the top-left of the cap height, `height` the cap height
/// and `weight` the stroke thickness, both in pixels. Throws std::invalid_argument for a character
/// with no glyph.
Shape StrokeText(std::string_view text, Vec2 origin, float height, float weight);

/// Width in pixels of StrokeText with the same arguments.
float StrokeTextWidth(std::string_view text, float height, float weight);

/// The 3 x 5 pixel bitmap of a character ('#' set), for the pixel art set.
const std::vector<std::string>& PixelGlyph(char c);

/// Width in pixels of text in PixelGlyphs with one pixel between letters.
int PixelTextWidth(std::string_view text);

/// Text set in PixelGlyphs as one bitmap, one pixel between letters.
std::vector<std::string> PixelText(std::string_view text);
