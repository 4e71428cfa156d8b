#pragma once

#include <array>
#include <deque>
#include <glm/glm.hpp>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace lf {

/// A raw input event, as the platform layer or the injection API queues it.
struct InputEvent {
    enum class Kind {
        MouseDown,
        MouseUp,
        MouseMove,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyDown,
        KeyUp,
        FocusLost,
        MouseScroll
    };
    Kind kind = Kind::MouseMove;
    int code = 0;              ///< mouse button, finger id or KeyCode
    glm::vec2 position{0.0f};  ///< window pixels, origin lower-left (pointer events)
    glm::vec2 scroll{0.0f};    ///< wheel notches (MouseScroll): x to the right, y away from the user
};

/// The engine module behind Input: events are queued as they arrive (SDL events through the
/// platform layer, or injected by tests and the headless harness) and turned into this frame's
/// states at the start of each frame. A button, finger or key changes at most once per frame;
/// a second change waits for the next frame (with every event after it), so a press and
/// release arriving together still show one frame down, then one frame up. Wheel turns add up:
/// the frame shows the sum of those that arrived for it.
class InputModule : public EngineModule {
public:
    /// The running engine's input module (created on first use), or nullptr without an engine.
    static InputModule* Current();

    int order() const override { return -100; }
    void BeginFrame() override;

    /// Queues an event for the next frame.
    void Queue(const InputEvent& event);
    /// Events waiting for a frame.
    size_t queuedCount() const { return queue_.size(); }

    // Injection: the same events real devices produce, for tests, bots and the headless harness.
    /// Mouse button down at `position` (window pixels, origin lower-left); button 0 is left.
    void PressMouse(glm::vec2 position, int button = 0);
    void MoveMouse(glm::vec2 position);
    void ReleaseMouse(glm::vec2 position, int button = 0);
    /// A finger touching down at `position`; `fingerId` names it in later events.
    void PressTouch(int fingerId, glm::vec2 position);
    void MoveTouch(int fingerId, glm::vec2 position);
    void ReleaseTouch(int fingerId, glm::vec2 position);
    void CancelTouch(int fingerId);
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    /// The window lost focus: everything held is released.
    void LoseFocus();
    /// The mouse wheel turned by `notches` (x to the right, y away from the user, fractions
    /// from smooth wheels and touchpads) where the mouse pointer is.
    void ScrollMouse(glm::vec2 notches);

    // This frame's states (see Input).
    struct ButtonState {
        bool held = false, down = false, up = false;
    };
    const ButtonState& mouseButton(int button) const;
    glm::vec2 mousePosition() const { return mousePosition_; }
    /// Wheel notches this frame (see ScrollMouse); zero when the wheel did not turn.
    glm::vec2 mouseScrollDelta() const { return mouseScrollDelta_; }
    /// True when the mouse state follows a finger (touch screens), not a real mouse.
    bool mouseFromTouch() const { return mouseFromTouch_; }
    const std::vector<Touch>& touches() const { return touches_; }
    const ButtonState& key(KeyCode k) const;

    /// Maps a platform finger id (any 64-bit value) to the small id of its touch; `begin`
    /// assigns the lowest free id. -1 when the finger is unknown.
    int FingerFor(long long platformId, bool begin);
    /// Forgets a platform finger once its touch has ended.
    void ReleaseFinger(long long platformId);

private:
    bool Apply(const InputEvent& e);
    Touch* FindTouch(int fingerId);
    int ActiveTouches() const;

    std::deque<InputEvent> queue_;
    std::array<ButtonState, 3> mouse_{};
    glm::vec2 mousePosition_{0.0f};
    glm::vec2 mouseScrollDelta_{0.0f};
    bool mouseFromTouch_ = false;
    int mouseFinger_ = -1;
    std::vector<Touch> touches_;
    std::array<ButtonState, size_t(KeyCode::Count)> keys_{};
    // Changed this frame (a second change waits for the next frame).
    std::array<bool, 3> mouseChanged_{};
    std::array<bool, size_t(KeyCode::Count)> keyChanged_{};
    std::vector<int> touchChanged_;
    std::vector<std::pair<long long, int>> fingers_;
};

}  // namespace lf
