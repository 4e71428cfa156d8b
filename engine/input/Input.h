#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace lf {

/// This frame's pointer, touch and key states (read from the running engine's InputModule).
/// States change once per frame, at its start. The first finger of a touch also drives mouse
/// button 0 and the mouse position, so mouse-style code works on touch screens. Positions are
/// window pixels with the origin at the lower-left corner.
class Input {
public:
    /// True in the frame the button went down (0 left or primary touch, 1 right, 2 middle).
    static bool GetMouseButtonDown(int button);
    /// True while the button is held.
    static bool GetMouseButton(int button);
    /// True in the frame the button came up.
    static bool GetMouseButtonUp(int button);
    /// The primary pointer's position (z is 0).
    static glm::vec3 mousePosition();
    /// Mouse wheel notches this frame: x to the right, y away from the user (scrolling up).
    static glm::vec2 mouseScrollDelta();

    /// Fingers on the screen this frame (including those that ended this frame).
    static int touchCount();
    /// The touch at `index` (0 .. touchCount - 1), in the order the fingers went down.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    /// True while the key is held.
    static bool GetKey(KeyCode key);
    /// True in the frame the key went down.
    static bool GetKeyDown(KeyCode key);
    /// True in the frame the key came up.
    static bool GetKeyUp(KeyCode key);
    /// True when any key or mouse button went down this frame.
    static bool anyKeyDown();
};

}  // namespace lf
