/*
 * Turns pointer state and settings into a button's tint and runs its click handlers. Changes to
 * interactable, pressed, enabled state or target graphic end in ApplyTint, which works the colour
 * out afresh from the current flags. Click checks IsInteractable once, then runs the code
 * listeners and after them the bindings from content.
 */
#include "engine/ui/Button.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"

namespace lf {

namespace {
// The content key "onClick" fills clickBindings, not the onClick event that code subscribes to.
const auto reg = Register<Button>("Button")
                     .Property<bool>("interactable", &Button::interactable, &Button::interactable)
                     .Property<Ref<Graphic>>("targetGraphic", &Button::targetGraphic, &Button::targetGraphic)
                     .Property<Color>("pressedColor", &Button::pressedColor, &Button::pressedColor)
                     .Property<Color>("disabledColor", &Button::disabledColor, &Button::disabledColor)
                     .Field("onClick", &Button::clickBindings)
                     .Method("Click", &Button::Click);
}  // namespace

void Button::interactable(bool value) {
    interactable_ = value;
    // Drops a press in progress, so the button does not look held when it becomes interactable
    // again.
    if (!value) pressed_ = false;
    ApplyTint();
}

void Button::targetGraphic(Ref<Graphic> value) {
    // The old graphic would otherwise keep the pressed or disabled tint for good.
    if (Graphic* old = targetGraphic_.get()) old->tint(Color::White());
    targetGraphic_ = value;
    ApplyTint();
}

bool Button::IsInteractable() const {
    return interactable_ && isActiveAndEnabled();
}

void Button::Click() {
    if (!IsInteractable()) return;
    onClick.Invoke([this](const char* what) {
        Log::Error(fmt::format("Exception in a click listener of '{}': {}", name(), what));
    });
    for (const ClickBinding& b : clickBindings) {
        // A binding may deactivate or destroy this button; the rest still belong to this click.
        try {
            b.Invoke();
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Exception in {}.{} clicked on '{}': {}", b.component, b.method, name(),
                                   e.what()));
        }
    }
}

void Button::SetPressed(bool pressed) {
    // A press is refused when the button can't be clicked, but a release always goes through.
    pressed_ = pressed && IsInteractable();
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic_.get();
    if (!g) return;
    // Tested first, so a disabled component shows white even when it is also not interactable.
    if (!isActiveAndEnabled())
        g->tint(Color::White());
    else if (!interactable_)
        g->tint(disabledColor_);
    else
        g->tint(pressed_ ? pressedColor_ : Color::White());
}

void Button::Awake() {
    if (!targetGraphic_.wasSet())
        if (auto* g = GetComponent<Graphic>()) targetGraphic_ = Ref<Graphic>(g);
}

void Button::OnEnable() {
    ApplyTint();
}

void Button::OnDisable() {
    pressed_ = false;
    // isActiveAndEnabled is already false here: the graphic goes back to its own colour.
    ApplyTint();
}

}  // namespace lf
