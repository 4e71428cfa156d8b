#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ClickBinding.h"
#include "engine/ui/UiEvent.h"

namespace lf {

class Graphic;

/// A clickable control. The event system presses it when a pointer goes down over it (it or a
/// child is the topmost raycast target) and clicks it when that pointer comes up over it again.
/// Only an enabled, interactable button on an active object clicks. While held, its target
/// graphic is darkened.
class Button : public Component {
public:
    /// Listeners called on every click, in the order they were added.
    UiEvent onClick;
    /// Click handlers from content ("onClick" in JSON), called after the listeners.
    std::vector<ClickBinding> clickBindings;

    /// A button that is not interactable ignores pointers and shows the disabled tint; default true.
    bool interactable() const { return interactable_; }
    void interactable(bool value);
    /// The graphic tinted while pressed; defaults to the Image on the same object.
    Ref<Graphic> targetGraphic() const { return targetGraphic_; }
    void targetGraphic(Ref<Graphic> value);
    /// Tint while held, default (0.78, 0.78, 0.78, 1).
    Color pressedColor() const { return pressedColor_; }
    void pressedColor(Color value) { pressedColor_ = value; }
    /// Tint while not interactable, default (0.78, 0.78, 0.78, 0.5).
    Color disabledColor() const { return disabledColor_; }
    void disabledColor(Color value) { disabledColor_ = value; }

    /// True while a pointer that went down on this button is held over it.
    bool isPressed() const { return pressed_; }
    /// Whether a click now would run (enabled, active, interactable).
    bool IsInteractable() const;
    /// Runs the click listeners and bindings, as a pointer click does.
    void Click();

    /// Pointer state changes from the event system.
    void SetPressed(bool pressed);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyTint();

    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
    bool pressed_ = false;
};

}  // namespace lf
