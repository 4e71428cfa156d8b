/*
 * Keeps three lists of component references in the order they were added and reads them through a
 * filter that skips null references and components that are not active and enabled. Each frame
 * AfterLateUpdate fits the root canvases first and runs the layout second, so the controllers work
 * with canvases that already match the window.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutController.h"

namespace lf {

namespace {
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    // Adding an item that is already listed leaves it at its old position instead of moving it to
    // the end.
    Ref<T> r(item);
    if (std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);
}
template <class T>
void Drop(std::vector<Ref<T>>& list, T& item) {
    Ref<T> r(item);
    // Null references are swept out in the same pass, whichever item is being removed.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<T>& x) { return x == r || !x; }),
               list.end());
}
}  // namespace

void UiSystem::Add(Canvas& c) {
    AddOnce(canvases_, c);
}
void UiSystem::Remove(Canvas& c) {
    Drop(canvases_, c);
}
void UiSystem::Add(EventSystem& e) {
    AddOnce(eventSystems_, e);
}
void UiSystem::Remove(EventSystem& e) {
    Drop(eventSystems_, e);
}
void UiSystem::Add(LayoutController& l) {
    AddOnce(layouts_, l);
}
void UiSystem::Remove(LayoutController& l) {
    Drop(layouts_, l);
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    for (auto& r : canvases_)
        if (Canvas* c = r.get(); c && c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

EventSystem* UiSystem::currentEventSystem() const {
    for (auto it = eventSystems_.rbegin(); it != eventSystems_.rend(); ++it)
        if (EventSystem* e = it->get(); e && e->isActiveAndEnabled()) return e;
    return nullptr;
}

void UiSystem::RunLayout() {
    // A copy: a controller's writes may enable or disable others.
    std::vector<LayoutController*> live;
    for (auto& r : layouts_)
        if (LayoutController* l = r.get(); l && l->isActiveAndEnabled()) live.push_back(l);
    // The sort has to be stable to keep the list order within a phase: A, B, C with phases 1, 0, 1
    // run as B, A, C.
    std::stable_sort(live.begin(), live.end(), [](const LayoutController* a, const LayoutController* b) {
        return a->layoutPhase() < b->layoutPhase();
    });
    // The second check below skips a controller that an earlier one disabled, or whose reference
    // has become null, during this pass.
    const std::vector<Ref<LayoutController>> refs(live.begin(), live.end());
    for (auto& r : refs)
        if (LayoutController* l = r.get(); l && l->isActiveAndEnabled()) l->ApplyLayout();
}

void UiSystem::AfterLateUpdate() {
    for (Canvas* c : canvases())
        if (c->isRootCanvas()) c->FitToScreen();
    RunLayout();
}

}  // namespace lf
