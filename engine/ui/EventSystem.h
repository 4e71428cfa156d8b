#pragma once

#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

class Button;
class DragHandler;
class Graphic;

/// Routes pointers to the UI each frame (before other components' updates): a pointer going
/// down over a button presses it, coming up over the same button clicks it. Touches are routed
/// by finger id; the mouse is routed when no finger drives it. The topmost raycast target
/// under a pointer takes it (top canvas first, then later siblings, parts hidden by a
/// RectMask2D excluded), and the button is the nearest enabled one on that target or above it.
/// A pointer that moves more than `pixelDragThreshold` from where it went down, over a drag
/// handler (a ScrollRect), becomes a drag: its button is released without a click. The mouse
/// wheel goes to the drag handler under the mouse.
class EventSystem : public Component {
public:
    /// Id of the mouse pointer in IsPointerOverGameObject.
    static constexpr int kMousePointer = -1;

    /// Window pixels a pointer must move (more than) from its press to start a drag, default 10.
    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void pixelDragThreshold(int value) { pixelDragThreshold_ = value < 0 ? 0 : value; }

    /// The active scene's event system (the one enabled last), or nullptr.
    static EventSystem* current();

    /// True when the pointer (a finger id, or -1 for the mouse) is over a raycast target of
    /// any canvas now. A finger that is not on the screen this frame is over nothing.
    bool IsPointerOverGameObject(int pointerId = kMousePointer) const;

    /// Raycast targets under a window point, topmost first.
    static std::vector<Graphic*> RaycastAll(glm::vec2 windowPoint);
    /// The topmost raycast target under a window point, or nullptr.
    static Graphic* RaycastTop(glm::vec2 windowPoint);
    /// The button a pointer at `windowPoint` would press, or nullptr.
    static Button* ButtonAt(glm::vec2 windowPoint);
    /// The drag handler a pointer going down at `windowPoint` would drag (its component), or nullptr.
    static Component* DragHandlerAt(glm::vec2 windowPoint);
    /// True while the pointer (finger id, or -1) drags a handler.
    bool IsDragging(int pointerId = kMousePointer) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Pointer {
        Ref<Button> button;   ///< pressed, until the pointer comes up or starts a drag
        Ref<Component> drag;  ///< the drag handler it went down over
        glm::vec2 pressPosition{0.0f};
        bool dragging = false;
    };
    void PointerDown(int id, glm::vec2 p);
    void PointerHeld(int id, glm::vec2 p);
    void PointerUp(int id, glm::vec2 p, bool canceled);
    void Scroll(glm::vec2 p, glm::vec2 notches);
    bool StartDragPast(int id, Pointer& pointer, glm::vec2 p);

    std::map<int, Pointer> pointers_;
    int pixelDragThreshold_ = 10;
};

}  // namespace lf
