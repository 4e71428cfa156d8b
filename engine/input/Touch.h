#pragma once

#include <glm/glm.hpp>

namespace lf {

/// Where a finger is in its touch.
enum class TouchPhase {
    Began,       ///< went down this frame
    Moved,       ///< moved this frame
    Stationary,  ///< held without moving this frame
    Ended,       ///< lifted this frame (still listed this one frame)
    Canceled,    ///< taken away by the system this frame (no click)
};

/// One finger on the screen this frame.
struct Touch {
    /// Small id of the finger, stable for the whole touch (the lowest free one when it begins).
    int fingerId = 0;
    /// Window pixels, origin at the lower-left corner.
    glm::vec2 position{0.0f};
    /// Movement since the previous frame, window pixels.
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace lf
