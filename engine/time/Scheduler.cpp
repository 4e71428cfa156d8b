/*
 * Keeps suspended coroutines and one-shot timers in two maps and runs the due ones when the frame
 * loop calls Resume. Both maps draw ids from one rising counter, so map order is registration
 * order and ids can be compared across them. Promises link themselves into an intrusive list of
 * live frames, which DestroyAll empties at shutdown. Finished frames without a Task go through a
 * deferred list, so no frame is freed while it is still running.
 */
#include "engine/time/Scheduler.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/time/Task.h"
#include "engine/time/Time.h"

namespace lf {

namespace {
Scheduler* g_current = nullptr;
Scheduler& DefaultScheduler() {
    static Scheduler s;
    return s;
}
// Slack in seconds for rounding in summed frame times: a clock at 0.9999999999 already satisfies a
// deadline of 1.0.
constexpr double kEpsilon = 1e-9;
}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() {
    DestroyAll();
    if (g_current == this) g_current = nullptr;
}

Scheduler& Scheduler::Current() {
    return g_current ? *g_current : DefaultScheduler();
}
void Scheduler::SetCurrent(Scheduler* s) {
    g_current = s;
}

void Scheduler::Wait(PromiseBase& promise, std::coroutine_handle<> h, Kind kind, double until,
                     std::function<bool()> condition) {
    uint64_t id = nextId_++;
    // The current frame number is stored for every kind, but only Frame waits read it.
    waits_.emplace(id, Node{kind, until, Clock::Current().frameCount, std::move(condition), h, &promise});
    promise.waitId = id;
}

void Scheduler::CancelWait(uint64_t id) {
    waits_.erase(id);
}

void Scheduler::SetTimeout(std::function<void()> action, float seconds) {
    timers_.emplace(nextId_++, Timer{Clock::Current().unscaledTime + double(seconds), std::move(action)});
}

void Scheduler::Resume(const Clock& clock) {
    FlushDeferred();
    // Highest id handed out so far. Work registered from here on, even by a condition or a resumed
    // coroutine, gets a larger id and waits for the next call.
    const uint64_t last = nextId_ - 1;
    // Decide what is due first: resuming may register or cancel other waits.
    std::vector<uint64_t> due;
    for (auto& [id, n] : waits_) {
        if (id > last) break;
        bool ready = false;
        switch (n.kind) {
            case Kind::GameTime:
                ready = clock.time + kEpsilon >= n.until;
                break;
            case Kind::RealTime:
                ready = clock.unscaledTime + kEpsilon >= n.until;
                break;
            case Kind::Frame:
                // Strictly greater, so a wait registered in frame 10 is due in frame 11 at the
                // earliest.
                ready = clock.frameCount > n.frame;
                break;
            case Kind::Immediate:
                ready = true;
                break;
            case Kind::Condition: {
                try {
                    ready = n.condition();
                } catch (const std::exception& e) {
                    Log::Error(fmt::format("Exception in a wait condition: {}", e.what()));
                    // A throwing condition ends the wait; otherwise it would throw and log again
                    // every frame.
                    ready = true;
                }
                break;
            }
        }
        if (ready) due.push_back(id);
    }
    std::vector<uint64_t> dueTimers;
    for (auto& [id, t] : timers_) {
        if (id > last) break;
        if (clock.unscaledTime + kEpsilon >= t.due) dueTimers.push_back(id);
    }
    // Waits and timers interleave in registration order.
    size_t wi = 0, ti = 0;
    while (wi < due.size() || ti < dueTimers.size()) {
        // Merges two sorted lists: waits 3 and 7 with timer 5 run as 3, 5, 7.
        bool takeWait = ti >= dueTimers.size() || (wi < due.size() && due[wi] < dueTimers[ti]);
        if (takeWait) {
            auto it = waits_.find(due[wi++]);
            if (it == waits_.end()) continue;  // canceled meanwhile
            std::coroutine_handle<> h = it->second.handle;
            // Must precede resume(): the coroutine may store the id of a new wait here, or end and
            // have its promise destroyed.
            it->second.promise->waitId = 0;
            waits_.erase(it);
            h.resume();
        } else {
            auto it = timers_.find(dueTimers[ti++]);
            if (it == timers_.end()) continue;
            // Moved out and erased first, so the action runs without depending on its map entry.
            auto action = std::move(it->second.action);
            timers_.erase(it);
            if (!action) continue;
            try {
                action();
            } catch (const std::exception& e) {
                Log::Error(fmt::format("Exception in a timer: {}", e.what()));
            }
        }
    }
    FlushDeferred();
}

void Scheduler::DeferDestroy(std::coroutine_handle<> frame) {
    deferred_.push_back(frame);
}

void Scheduler::FlushDeferred() {
    // Destroying a frame runs the destructors of its locals, which may defer more frames; swapping
    // the list out keeps the iteration valid, and the loop picks up the additions.
    while (!deferred_.empty()) {
        auto list = std::move(deferred_);
        deferred_.clear();
        for (auto h : list) h.destroy();
    }
}

void Scheduler::Link(PromiseBase& p) {
    p.nextLive = live_;
    p.prevLive = nullptr;
    if (live_) live_->prevLive = &p;
    live_ = &p;
    ++liveCount_;
}

// A promise with no predecessor that is not the head either is not in this list; returning early
// keeps liveCount_ right when Unlink is called twice.
void Scheduler::Unlink(PromiseBase& p) {
    if (p.prevLive)
        p.prevLive->nextLive = p.nextLive;
    else if (live_ == &p)
        live_ = p.nextLive;
    else
        return;  // not linked here
    if (p.nextLive) p.nextLive->prevLive = p.prevLive;
    p.prevLive = p.nextLive = nullptr;
    --liveCount_;
}

void Scheduler::DestroyAll() {
    FlushDeferred();
    waits_.clear();
    timers_.clear();
    // Reads the head again on each pass, because destroying one frame can also destroy others
    // through Tasks held in its locals.
    while (live_) {
        PromiseBase* p = live_;
        auto core = p->core;
        if (core) {
            // Clearing the handle keeps a surviving Task from destroying the frame a second time.
            core->frame = {};
            if (!core->done) core->canceled = true;
            core->continuation = {};
        }
        std::coroutine_handle<> h = p->handle();
        h.destroy();  // the promise unlinks itself
        if (live_ == p) Unlink(*p);
    }
    FlushDeferred();
}

}  // namespace lf
