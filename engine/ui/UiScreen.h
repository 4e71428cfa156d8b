#pragma once

#include <glm/glm.hpp>

namespace lf {

/// The window as the UI sees it. The platform layer feeds the size whenever the window opens or
/// resizes; headless runs keep the default portrait size.
class UiScreen {
public:
    /// Window size in pixels (drawable size on high-DPI screens), default 540 x 960.
    static glm::vec2 Size();
    /// Sets the window size in pixels; sizes below one pixel are clamped to one.
    static void SetSize(glm::vec2 pixels);
};

/// How UI looks in the two art sets. In the pixel style texts use the pixel font at integer
/// scales and sprites are sampled with nearest filtering at integer scales.
class UiStyle {
public:
    /// True in the pixel art style, default false (HD).
    static bool PixelStyle();
    static void SetPixelStyle(bool pixel);
    /// Resource path of the pixel font, "Fonts/iosFont".
    static const char* PixelFontPath();
    /// Pixels per em at which the pixel font's outlines land on whole pixels (16 for Terminus).
    static constexpr int kPixelFontSize = 16;
    /// Window pixels per art pixel for pixel art sprites: the window height / 160 (the pixel
    /// set's 3D target height), at least 1.
    static int PixelArtScale();
};

}  // namespace lf
