#pragma once

namespace lf {

class Application;

/// The loop used when a window or a screenshot is wanted: opens the window (offscreen for a
/// screenshot with no display), runs frames and renders each. Windowed runs pace to the target
/// frame rate on the real clock; screenshot runs step the virtual clock and write the last
/// frame. Returns the exit status.
int RunWindowLoop(Application& app);

}  // namespace lf
