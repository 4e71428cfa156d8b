#pragma once

#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

class Button;
class Graphic;

/// Routes pointers to the UI each frame (before other components' updates): a pointer going
/// down over a button presses it, coming up over the same button clicks it. Touches are routed
/// by finger id; the mouse is routed when no finger drives it. The topmost raycast target
/// under a pointer takes it (top canvas first, then later siblings), and the button is the
/// nearest enabled one on that target or above it.
class EventSystem : public Component {
public:
    /// Id of the mouse pointer in IsPointerOverGameObject.
    static constexpr int kMousePointer = -1;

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

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PointerDown(int id, glm::vec2 p);
    void PointerHeld(int id, glm::vec2 p);
    void PointerUp(int id, glm::vec2 p, bool canceled);

    std::map<int, Ref<Button>> pressed_;
};

}  // namespace lf
