/*
 * Turns queued input events into per-frame button, key and touch states. The injection methods
 * only append to the queue; nothing is visible until BeginFrame clears the last frame's edges and
 * feeds events to Apply in arrival order. Apply refuses an event whose button, finger or key
 * already changed this frame, and that event stays at the front, holding back all later ones. The
 * changed marks drive this, so they must be reset before the first event of a frame is applied.
 */
#include "engine/input/InputModule.h"

#include <algorithm>

namespace lf {

namespace {
// Shared answer for buttons and keys out of range, so the lookups can return a reference.
const InputModule::ButtonState kReleased{};
bool Contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}
}  // namespace

InputModule* InputModule::Current() {
    Engine* e = Engine::Current();
    return e ? &e->Module<InputModule>() : nullptr;
}

void InputModule::Queue(const InputEvent& event) {
    queue_.push_back(event);
}

void InputModule::PressMouse(glm::vec2 p, int button) {
    Queue({InputEvent::Kind::MouseDown, button, p});
}
void InputModule::MoveMouse(glm::vec2 p) {
    Queue({InputEvent::Kind::MouseMove, 0, p});
}
void InputModule::ReleaseMouse(glm::vec2 p, int button) {
    Queue({InputEvent::Kind::MouseUp, button, p});
}
void InputModule::PressTouch(int id, glm::vec2 p) {
    Queue({InputEvent::Kind::TouchDown, id, p});
}
void InputModule::MoveTouch(int id, glm::vec2 p) {
    Queue({InputEvent::Kind::TouchMove, id, p});
}
void InputModule::ReleaseTouch(int id, glm::vec2 p) {
    Queue({InputEvent::Kind::TouchUp, id, p});
}
void InputModule::CancelTouch(int id) {
    Queue({InputEvent::Kind::TouchCancel, id, {}});
}
void InputModule::PressKey(KeyCode k) {
    Queue({InputEvent::Kind::KeyDown, int(k), {}});
}
void InputModule::ReleaseKey(KeyCode k) {
    Queue({InputEvent::Kind::KeyUp, int(k), {}});
}
void InputModule::LoseFocus() {
    Queue({InputEvent::Kind::FocusLost, 0, {}});
}
void InputModule::ScrollMouse(glm::vec2 notches) {
    Queue({InputEvent::Kind::MouseScroll, 0, {}, notches});
}

const InputModule::ButtonState& InputModule::mouseButton(int button) const {
    return button >= 0 && button < 3 ? mouse_[size_t(button)] : kReleased;
}

const InputModule::ButtonState& InputModule::key(KeyCode k) const {
    size_t i = size_t(k);
    return i < keys_.size() ? keys_[i] : kReleased;
}

Touch* InputModule::FindTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Ended and cancelled touches stay in the list until the next BeginFrame, so the list size alone
// would count too many.
int InputModule::ActiveTouches() const {
    return int(std::count_if(touches_.begin(), touches_.end(), [](const Touch& t) {
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    }));
}

// A finger already known keeps its id, even with begin set. Freed ids are reused: with ids 0 and 1
// taken, releasing 0 makes the next new finger 0 again, not 2.
int InputModule::FingerFor(long long platformId, bool begin) {
    for (auto& [pid, id] : fingers_)
        if (pid == platformId) return id;
    if (!begin) return -1;
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.second == id; })) ++id;
    fingers_.emplace_back(platformId, id);
    return id;
}

void InputModule::ReleaseFinger(long long platformId) {
    fingers_.erase(
        std::remove_if(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.first == platformId; }),
        fingers_.end());
}

// Applies one event to this frame's state; false (nothing changed) when the event must wait
// for the next frame because its button, finger or key already changed in this one.
bool InputModule::Apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    // Records a change only if the state really differs, so a repeated press sets no edge and
    // leaves the button free to change later this frame.
    auto mouseEdge = [&](int b, bool down) {
        ButtonState& s = mouse_[size_t(b)];
        if (s.held == down) return;
        s.held = down;
        (down ? s.down : s.up) = true;
        mouseChanged_[size_t(b)] = true;
    };
    switch (e.kind) {
        case K::MouseDown:
        case K::MouseUp: {
            // Unknown buttons report true, as handled; false would leave the event at the front of
            // the queue.
            if (e.code < 0 || e.code > 2) return true;
            if (mouseChanged_[size_t(e.code)]) return false;
            if (mouseFromTouch_ && mouse_[0].held) return true;  // a finger owns the pointer
            mouseFromTouch_ = false;
            mousePosition_ = e.position;
            mouseEdge(e.code, e.kind == K::MouseDown);
            return true;
        }
        // Scrolling has no edge to show, so it never has to wait.
        case K::MouseScroll:
            mouseScrollDelta_ += e.scroll;
            return true;
        case K::MouseMove:
            if (mouseFromTouch_ && mouse_[0].held) return true;
            mouseFromTouch_ = false;
            mousePosition_ = e.position;
            return true;
        case K::TouchDown: {
            // The same finger lifted and landed again within one frame; the new touch waits so
            // that the ended one can be seen.
            if (Contains(touchChanged_, e.code)) return false;
            Touch* t = FindTouch(e.code);
            if (t) return true;  // already down
            // The first finger down also drives the mouse, as on any touch screen.
            bool drivesMouse = ActiveTouches() == 0 && !mouse_[0].held;
            // Happens when one finger lifts and another lands in the same frame: button 0 already
            // shows its release, so the new press waits. Checked before the touch is added,
            // because a refused event must leave no trace.
            if (drivesMouse && mouseChanged_[0]) return false;
            touches_.push_back(Touch{e.code, e.position, glm::vec2(0.0f), TouchPhase::Began});
            touchChanged_.push_back(e.code);
            if (drivesMouse) {
                mouseFromTouch_ = true;
                mouseFinger_ = e.code;
                mousePosition_ = e.position;
                mouseEdge(0, true);
            }
            return true;
        }
        case K::TouchMove: {
            Touch* t = FindTouch(e.code);
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
            // Adds up over the frame: moves from 10 to 13 and then to 15 give a delta of 5.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // A touch that moves in its first frame still reports Began, so the start is not lost.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            if (mouseFromTouch_ && mouseFinger_ == e.code) mousePosition_ = e.position;
            return true;
        }
        case K::TouchUp:
        case K::TouchCancel: {
            Touch* t = FindTouch(e.code);
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
            bool drivesMouse = mouseFromTouch_ && mouseFinger_ == e.code;
            // A tap that starts and ends in one batch shows Began this frame and Ended in the
            // next.
            if (Contains(touchChanged_, e.code) || (drivesMouse && mouseChanged_[0])) return false;
            bool cancel = e.kind == K::TouchCancel;
            // A cancel event carries no position, so the touch and the mouse keep their last one.
            if (!cancel) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
            }
            t->phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
            touchChanged_.push_back(e.code);
            if (drivesMouse) {
                if (!cancel) mousePosition_ = e.position;
                mouseEdge(0, false);
                // mouseFromTouch_ stays set after the finger lifts, until a real mouse move or
                // button event takes the pointer back.
                mouseFinger_ = -1;
            }
            return true;
        }
        case K::KeyDown:
        case K::KeyUp: {
            size_t k = size_t(e.code);
            // A negative code becomes a huge size_t and is dropped by the upper bound.
            if (k == 0 || k >= keys_.size()) return true;
            if (keyChanged_[k]) return false;
            ButtonState& s = keys_[k];
            bool down = e.kind == K::KeyDown;
            if (s.held == down) return true;  // key repeat, or a release we never saw pressed
            s.held = down;
            (down ? s.down : s.up) = true;
            keyChanged_[k] = true;
            return true;
        }
        case K::FocusLost: {
            // Nothing stays stuck down when the window loses focus.
            bool blocked =
                std::any_of(mouseChanged_.begin(), mouseChanged_.end(), [](bool b) { return b; }) ||
                std::any_of(keyChanged_.begin(), keyChanged_.end(), [](bool b) { return b; }) ||
                !touchChanged_.empty();
            // Waits for a frame without earlier button, key or finger changes, so that all
            // releases happen together and each one gets its own edge.
            if (blocked) return false;
            for (int b = 0; b < 3; ++b) mouseEdge(b, false);
            for (size_t k = 0; k < keys_.size(); ++k)
                if (keys_[k].held) {
                    keys_[k].held = false;
                    keys_[k].up = true;
                    keyChanged_[k] = true;
                }
            for (Touch& t : touches_)
                if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
                    t.phase = TouchPhase::Canceled;
                    touchChanged_.push_back(t.fingerId);
                }
            mouseFinger_ = -1;
            return true;
        }
    }
    return true;
}

// Clears the edges and marks, drops finished touches, then applies events until one is refused.
// Each refusal depends on a changed mark, and all marks start clear, so a non-empty queue always
// shrinks by at least one event per frame. Held states carry over untouched.
void InputModule::BeginFrame() {
    for (auto& s : mouse_) s.down = s.up = false;
    for (auto& s : keys_) s.down = s.up = false;
    mouseScrollDelta_ = glm::vec2(0.0f);
    mouseChanged_.fill(false);
    keyChanged_.fill(false);
    touchChanged_.clear();
    // Touches that ended last frame are gone; the rest start this frame standing still.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (Touch& t : touches_) {
        // Also turns last frame's Began into Stationary; a move event applied below can raise it
        // to Moved.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    while (!queue_.empty() && Apply(queue_.front())) queue_.pop_front();
}

}  // namespace lf
