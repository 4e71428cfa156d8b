#pragma once

namespace lf {

/// How UI looks in the two art sets (RenderSettings::style). In the pixel style texts use the
/// pixel font at whole multiples of its design size, sprites are sampled with nearest filtering
/// and every UI vertex lands on a whole window pixel.
class UiStyle {
public:
    /// True in the pixel art style.
    static bool PixelStyle();
    /// Resource path of the pixel font, "Fonts/iosFont".
    static const char* PixelFontPath();
    /// Pixels per em at which the pixel font's outlines land on whole pixels: Terminus is drawn
    /// on a grid of 1/32 em with strokes two grid pixels wide (at 16 its strokes fall between
    /// pixels).
    static constexpr int kPixelFontSize = 32;
    /// Width of the pixel font's strokes at kPixelFontSize, in pixels (its outline width).
    static constexpr int kPixelFontStroke = 2;
    /// Window pixels per art pixel for pixel art sprites: the upscale of the pixel style's 3D
    /// target (6 in a 960 pixel high window), at least 1.
    static int PixelArtScale();
};

}  // namespace lf
