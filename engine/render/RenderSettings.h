#pragma once

#include <glm/glm.hpp>

namespace lf {

/// The two art sets.
enum class RenderStyle {
    HD,     ///< window resolution, smooth shading, soft shadows
    Pixel,  ///< low-resolution target upscaled with nearest filtering, flat light bands, 32 colours
};

/// Engine-wide render settings. The game sets the style at start-up; `--style hd|pixel`
/// sets it for scenes that do not (the renderer registers a scene hook for that).
class RenderSettings {
public:
    /// The art set (default HD).
    static RenderStyle style();
    static void style(RenderStyle value);
    /// 4x multisampling in the HD style (default true; ignored by the pixel style).
    static bool msaa();
    static void msaa(bool value);

    /// Height of the pixel style's target as a fraction of the window height (1/6).
    static constexpr int kPixelDivisor = 6;
    /// Size of the pixel style's low-resolution target for a window of `windowPixels`:
    /// height = window height / 6 (rounded, at least 1), width keeps the window's aspect.
    static glm::ivec2 PixelTargetSize(glm::ivec2 windowPixels);

    /// Both back to the defaults (HD, MSAA on).
    static void Reset();
};

}  // namespace lf
