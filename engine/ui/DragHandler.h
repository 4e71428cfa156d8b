#pragma once

#include <glm/glm.hpp>

namespace lf {

/// One pointer as the event system reports it to a drag handler; window pixels.
struct PointerDrag {
    /// A finger id, or -1 for the mouse.
    int pointerId = -1;
    /// Where the pointer went down.
    glm::vec2 pressPosition{0.0f};
    /// Where it is now.
    glm::vec2 position{0.0f};
};

/// Implemented by components that take drags and mouse wheel turns (ScrollRect). A pointer that
/// goes down over a raycast target belongs to the nearest enabled handler on that object or
/// above it; once it has moved more than the event system's drag threshold it becomes a drag
/// of that handler, and the button it went down on is released without a click.
/// EventSystem finds the handler and calls it (engine/ui/EventSystem.cpp).
class DragHandler {
public:
    virtual ~DragHandler() = default;
    /// A pointer went down over the handler's tree (a drag may follow; a tap may not).
    virtual void OnPointerDown(const PointerDrag&) {}
    /// The pointer moved past the drag threshold: the drag starts at `position`.
    virtual void OnBeginDrag(const PointerDrag& pointer) = 0;
    /// Each frame while the pointer drags, and once more at its release.
    virtual void OnDrag(const PointerDrag& pointer) = 0;
    /// The pointer came up (or was taken away) after dragging.
    virtual void OnEndDrag(const PointerDrag& pointer) = 0;
    /// The mouse wheel turned over the handler: notches, x to the right, y away from the user.
    virtual void OnScroll(glm::vec2 /*notches*/) {}
};

}  // namespace lf
