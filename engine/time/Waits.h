#pragma once

#include <coroutine>
#include <functional>

#include "engine/time/Task.h"

namespace lf {

/// Waits `seconds` of game time (stands still while the time scale is 0).
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

/// Waits `milliseconds` of game time, on the per-frame update.
struct Delay {
    explicit Delay(int ms) : milliseconds(ms) {}
    int milliseconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

/// Waits `seconds` of real time (ignores the time scale).
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

/// Resumes in the next frame's task phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

/// Resumes once `condition` holds, tested once per frame (at once if it holds already).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace lf
