/*
 * Translates SDL events into the engine's own input events and queues them on an InputModule.
 * FeedSdlEvent picks the branch by event type; the helpers above it convert positions to window
 * pixels and SDL's button and key codes to the engine's. Nothing is stored here: the link between
 * an SDL finger and its small id lives in the InputModule, so a finger's down, motion and up
 * events must arrive in order. An event can count as input and still queue nothing, as with an
 * unmapped button or a key repeat.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include "engine/input/InputModule.h"
#include "engine/platform/Screen.h"

namespace lf {

namespace {
// SDL's window point (origin top-left) as a window pixel (origin bottom-left).
glm::vec2 FromPoint(int x, int y) {
    // Only the incoming point is scaled, because Screen::height() is already in pixels. With 2
    // pixels per point and a height of 1200, the point (100, 50) becomes (200, 1100).
    const float s = Screen::pixelsPerPoint();
    return {float(x) * s, float(Screen::height()) - float(y) * s};
}

// Touch positions come as fractions of the window.
glm::vec2 FromNormalized(float x, float y) {
    // No pixelsPerPoint here: a fraction times the pixel size is already in pixels. In an 800 by
    // 600 window (0.25, 0.25) becomes (200, 450).
    return {x * float(Screen::width()), (1.0f - y) * float(Screen::height())};
}

// SDL numbers the buttons left, middle, right, while the engine puts right before middle, so the
// values are mapped one by one. Any other button gives -1, which the caller drops.
int MouseButton(uint8_t b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Maps a physical key position, not the character it types, so the result doesn't depend on the
// keyboard layout. Keys without a counterpart give KeyCode::None.
KeyCode Key(SDL_Scancode s) {
    // The three range tests need the matching KeyCode values to be consecutive and in the same
    // order as SDL's. SDL_SCANCODE_C is two past SDL_SCANCODE_A, so it becomes KeyCode::A plus 2.
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return KeyCode(int(KeyCode::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return KeyCode(int(KeyCode::Alpha1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return KeyCode(int(KeyCode::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
        // SDL places 0 after 9, not before 1, so it can't join the digit range above.
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return KeyCode::Escape;  // a phone's back button
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_DELETE:
            return KeyCode::Delete;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightControl;
        case SDL_SCANCODE_LALT:
            return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}
}  // namespace

bool FeedSdlEvent(InputModule& input, const SDL_Event& e) {
    using K = InputEvent::Kind;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            int b = MouseButton(e.button.button);
            // Still reported as input, although nothing is queued.
            if (b < 0) return true;
            input.Queue({e.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp, b,
                         FromPoint(e.button.x, e.button.y)});
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // Smooth wheels and touchpads give fractions of a notch. With "natural" scrolling on,
            // the system has already flipped the values (direction FLIPPED), which is what the
            // player chose, so they are kept as they come.
            InputEvent ev{K::MouseScroll, 0, {}};
            ev.scroll = glm::vec2(e.wheel.preciseX, e.wheel.preciseY);
            input.Queue(ev);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            input.Queue({K::MouseMove, 0, FromPoint(e.motion.x, e.motion.y)});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto pid = static_cast<long long>(e.tfinger.fingerId);
            // The second argument is true only for a finger going down, so a motion or lift looks
            // up an id given earlier. A negative id means there is none, and the event is dropped.
            int id = input.FingerFor(pid, e.type == SDL_FINGERDOWN);
            if (id < 0) return true;
            glm::vec2 p = FromNormalized(e.tfinger.x, e.tfinger.y);
            K kind = e.type == SDL_FINGERDOWN ? K::TouchDown
                     : e.type == SDL_FINGERUP ? K::TouchUp
                                              : K::TouchMove;
            input.Queue({kind, id, p});
            // Released only after the TouchUp is queued, since that event still carries the id.
            // From then on the id can go to another finger.
            if (kind == K::TouchUp) input.ReleaseFinger(pid);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat of a held key is swallowed, so holding a key queues one KeyDown until it
            // is lifted.
            if (e.key.repeat) return true;
            KeyCode k = Key(e.key.keysym.scancode);
            if (k != KeyCode::None) input.Queue({e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp, int(k), {}});
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input.LoseFocus();
                return true;
            }
            // Other window events, such as a resize, are left to the caller as not input.
            return false;
        default:
            return false;
    }
}

}  // namespace lf
