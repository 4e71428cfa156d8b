#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputModule.h"
#include "engine/render/UiClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace lf {

namespace {
// Pointers reach the UI before the game's own updates look at them.
const auto reg = Register<EventSystem>("EventSystem")
                     .ExecutionOrder(-1000)
                     .Property<int>("pixelDragThreshold", &EventSystem::pixelDragThreshold,
                                    &EventSystem::pixelDragThreshold);

Button* ButtonAbove(Graphic& g) {
    for (Transform* t = &g.transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* b = dynamic_cast<Button*>(c.get()); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}

Component* DragHandlerAbove(Graphic& g) {
    for (Transform* t = &g.transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (dynamic_cast<DragHandler*>(c.get()) && c->isActiveAndEnabled()) return c.get();
    return nullptr;
}

// The handler behind a pointer's component, while that component may still take it.
DragHandler* Live(const Ref<Component>& r) {
    Component* c = r.get();
    return c && c->isActiveAndEnabled() ? dynamic_cast<DragHandler*>(c) : nullptr;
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
        c->VisitGraphics([&](Graphic& g, const UiClipRect* clip) {
            // A graphic hides where its masks hide it, and so does the button above it.
            if ((!clip || clip->Contains(p)) && g.Raycast(p)) hits.push_back(&g);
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

Component* EventSystem::DragHandlerAt(glm::vec2 p) {
    Graphic* top = RaycastTop(p);
    return top ? DragHandlerAbove(*top) : nullptr;
}

bool EventSystem::IsDragging(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.dragging;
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
    // Nothing stays pressed or dragged by pointers this event system no longer routes.
    std::map<int, Pointer> pointers;
    pointers.swap(pointers_);
    for (auto& [id, ptr] : pointers) {
        if (Button* btn = ptr.button.get()) btn->SetPressed(false);
        if (DragHandler* d = ptr.dragging ? Live(ptr.drag) : nullptr)
            d->OnEndDrag({id, ptr.pressPosition, ptr.pressPosition});
    }
}

void EventSystem::PointerDown(int id, glm::vec2 p) {
    Graphic* top = RaycastTop(p);
    Button* b = top ? ButtonAbove(*top) : nullptr;
    if (b && !b->IsInteractable()) b = nullptr;
    Component* drag = top ? DragHandlerAbove(*top) : nullptr;
    pointers_[id] = Pointer{Ref<Button>(b), Ref<Component>(drag), p, false};
    if (b) b->SetPressed(true);
    if (DragHandler* d = Live(Ref<Component>(drag))) d->OnPointerDown({id, p, p});
}

// Turns a press into a drag once it has moved past the threshold; true when it drags.
bool EventSystem::StartDragPast(int id, Pointer& ptr, glm::vec2 p) {
    if (ptr.dragging) return true;
    DragHandler* d = Live(ptr.drag);
    const float threshold = float(pixelDragThreshold_);
    if (!d || glm::dot(p - ptr.pressPosition, p - ptr.pressPosition) <= threshold * threshold) return false;
    ptr.dragging = true;
    // A scroll is not a click: the button lets go without clicking.
    if (Button* b = ptr.button.get()) b->SetPressed(false);
    ptr.button = Ref<Button>();
    d->OnBeginDrag({id, ptr.pressPosition, p});
    return true;
}

void EventSystem::PointerHeld(int id, glm::vec2 p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    if (StartDragPast(id, it->second, p)) {
        // Handlers may load scenes: look the pointer up again.
        it = pointers_.find(id);
        if (it == pointers_.end()) return;
        if (DragHandler* d = Live(it->second.drag)) d->OnDrag({id, it->second.pressPosition, p});
        return;
    }
    // The press tint follows the pointer on and off its button, as the click will.
    if (Button* b = it->second.button.get()) b->SetPressed(ButtonAt(p) == b);
}

void EventSystem::PointerUp(int id, glm::vec2 p, bool canceled) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // A flick that moves and lifts within one frame still scrolls instead of clicking.
    if (!canceled) StartDragPast(id, it->second, p);
    it = pointers_.find(id);
    if (it == pointers_.end()) return;
    const Pointer ptr = it->second;
    pointers_.erase(it);
    if (ptr.dragging) {
        if (DragHandler* d = Live(ptr.drag)) {
            const glm::vec2 end = canceled ? ptr.pressPosition : p;
            if (!canceled) d->OnDrag({id, ptr.pressPosition, end});
            if (DragHandler* still = Live(ptr.drag)) still->OnEndDrag({id, ptr.pressPosition, end});
        }
        return;
    }
    Button* b = ptr.button.get();
    if (!b) return;
    b->SetPressed(false);
    if (!canceled && ButtonAt(p) == b && b->IsInteractable()) b->Click();
}

void EventSystem::Scroll(glm::vec2 p, glm::vec2 notches) {
    if (DragHandler* d = Live(Ref<Component>(DragHandlerAt(p)))) d->OnScroll(notches);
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
    if (!self) return;
    if (left.up) PointerUp(kMousePointer, p, false);
    if (!self) return;
    if (const glm::vec2 wheel = in->mouseScrollDelta(); wheel != glm::vec2(0.0f)) Scroll(p, wheel);
}

}  // namespace lf
