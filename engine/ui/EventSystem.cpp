#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace lf {

namespace {
// Pointers reach the UI before the game's own updates look at them.
const auto reg = Register<EventSystem>("EventSystem").ExecutionOrder(-1000);

Button* ButtonAbove(Graphic& g) {
    for (Transform* t = &g.transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* b = dynamic_cast<Button*>(c.get()); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}
}  // namespace

EventSystem* EventSystem::current() {
    Scene* s = Scene::Active();
    UiSystem* ui = s ? s->FindSystem<UiSystem>() : nullptr;
    return ui ? ui->currentEventSystem() : nullptr;
}

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 p) {
    std::vector<Graphic*> hits;
    Canvas::FitAll();
    // Canvases and their trees are visited bottom to top; the list is reversed at the end.
    for (Canvas* c : Canvas::RootCanvases())
        c->VisitGraphics([&](Graphic& g) {
            if (g.Raycast(p)) hits.push_back(&g);
        });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Graphic* EventSystem::RaycastTop(glm::vec2 p) {
    auto hits = RaycastAll(p);
    return hits.empty() ? nullptr : hits.front();
}

Button* EventSystem::ButtonAt(glm::vec2 p) {
    Graphic* top = RaycastTop(p);
    return top ? ButtonAbove(*top) : nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    InputModule* in = InputModule::Current();
    if (!in) return false;
    if (pointerId < 0) return RaycastTop(in->mousePosition()) != nullptr;
    for (const Touch& t : in->touches())
        if (t.fingerId == pointerId) return RaycastTop(t.position) != nullptr;
    return false;
}

void EventSystem::OnEnable() {
    if (Scene* s = gameObject().scene()) s->System<UiSystem>().Add(*this);
}

void EventSystem::OnDisable() {
    if (Scene* s = gameObject().scene()) s->System<UiSystem>().Remove(*this);
    for (auto& [id, b] : pressed_)
        if (Button* btn = b.get()) btn->SetPressed(false);
    pressed_.clear();
}

void EventSystem::PointerDown(int id, glm::vec2 p) {
    Button* b = ButtonAt(p);
    if (b && !b->IsInteractable()) b = nullptr;
    pressed_[id] = Ref<Button>(b);
    if (b) b->SetPressed(true);
}

void EventSystem::PointerHeld(int id, glm::vec2 p) {
    auto it = pressed_.find(id);
    if (it == pressed_.end()) return;
    // The press tint follows the pointer on and off its button, as the click will.
    if (Button* b = it->second.get()) b->SetPressed(ButtonAt(p) == b);
}

void EventSystem::PointerUp(int id, glm::vec2 p, bool canceled) {
    auto it = pressed_.find(id);
    if (it == pressed_.end()) return;
    Ref<Button> ref = it->second;
    pressed_.erase(it);
    Button* b = ref.get();
    if (!b) return;
    b->SetPressed(false);
    if (!canceled && ButtonAt(p) == b && b->IsInteractable()) b->Click();
}

void EventSystem::Update() {
    // Only the scene's current event system routes pointers (a second one would click twice).
    if (current() != this) return;
    InputModule* in = InputModule::Current();
    if (!in) return;
    // A click handler may load a scene, which destroys this event system at once.
    const Ref<EventSystem> self(this);
    // A copy: click handlers may load scenes or inject more input.
    const std::vector<Touch> touches = in->touches();
    for (const Touch& t : touches) {
        switch (t.phase) {
            case TouchPhase::Began:
                PointerDown(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                PointerHeld(t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
                PointerUp(t.fingerId, t.position, false);
                break;
            case TouchPhase::Canceled:
                PointerUp(t.fingerId, t.position, true);
                break;
        }
        if (!self) return;
    }
    if (in->mouseFromTouch()) return;
    const auto& left = in->mouseButton(0);
    const glm::vec2 p = in->mousePosition();
    if (left.down) PointerDown(kMousePointer, p);
    if (!self) return;
    if (left.held && !left.down) PointerHeld(kMousePointer, p);
    if (left.up) PointerUp(kMousePointer, p, false);
}

}  // namespace lf
