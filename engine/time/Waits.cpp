/*
 * Turns each co_await on a wait object into a scheduler entry with an absolute deadline, a frame
 * wait or a condition. Even a zero-second wait suspends until a later task phase.
 */
#include "engine/time/Waits.h"

#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace lf {

namespace {
// Prefers the scheduler the coroutine was created under, which also tracks its frame.
Scheduler& SchedulerOf(Task::Handle h) {
    Scheduler* s = h.promise().scheduler;
    return s ? *s : Scheduler::Current();
}
}  // namespace

void WaitForSeconds::await_suspend(Task::Handle h) {
    SchedulerOf(h).Wait(h.promise(), h, Scheduler::Kind::GameTime, Clock::Current().time + double(seconds));
}

void Delay::await_suspend(Task::Handle h) {
    // Divides by a double: 250 ms at time 10 is due at 10.25, where integer division would add 0.
    SchedulerOf(h).Wait(h.promise(), h, Scheduler::Kind::GameTime,
                        Clock::Current().time + milliseconds / 1000.0);
}

void WaitForSecondsRealtime::await_suspend(Task::Handle h) {
    SchedulerOf(h).Wait(h.promise(), h, Scheduler::Kind::RealTime,
                        Clock::Current().unscaledTime + double(seconds));
}

void NextFrame::await_suspend(Task::Handle h) {
    SchedulerOf(h).Wait(h.promise(), h, Scheduler::Kind::Frame, 0.0);
}

void WaitUntil::await_suspend(Task::Handle h) {
    // The node gets its own copy of the condition, which Resume tests each frame.
    SchedulerOf(h).Wait(h.promise(), h, Scheduler::Kind::Condition, 0.0, condition);
}

}  // namespace lf
