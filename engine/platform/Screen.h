#pragma once

namespace lf {

/// The size of the game's view in pixels. The window keeps it current (drawable pixels, so a
/// high-DPI display reports its real resolution); headless runs report the default portrait
/// size, so UI layout is the same and testable without a window.
class Screen {
public:
    /// Default portrait size of the window in pixels (540 x 960).
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    /// Width of the view in pixels (default 540).
    static int width();
    /// Height of the view in pixels (default 960).
    static int height();
    /// Pixels per window coordinate unit (1 on ordinary displays, 2 on many high-DPI ones);
    /// pointer events arrive in window units and are multiplied by this to get pixels.
    static float pixelsPerPoint();

    /// Set by the platform layer when the window opens or resizes (and by tests).
    static void SetSize(int widthPixels, int heightPixels, float pixelsPerPoint = 1.0f);
    /// Back to the default 540 x 960 (the window closed).
    static void Reset();
};

}  // namespace lf
