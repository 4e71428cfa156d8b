#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace lf {

struct Clock;
struct PromiseBase;

/// Resumes waiting coroutines and fires real-time timers in the frame loop's task phase, in
/// the order they were registered (deterministic). Owns the list of every live coroutine frame
/// so that a frame never outlives the loop.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// The scheduler of the running frame loop (a default one when none runs). A coroutine
    /// registers its waits here when it starts, as the game's coroutines have no scheduler to
    /// name; only Engine sets it.
    static Scheduler& Current();
    static void SetCurrent(Scheduler* scheduler);

    enum class Kind { GameTime, RealTime, Frame, Condition, Immediate };

    /// Registers a wait for `promise` (whose frame is `h`); the node id goes to promise.waitId.
    void Wait(PromiseBase& promise, std::coroutine_handle<> h, Kind kind, double until,
              std::function<bool()> condition = {});
    void CancelWait(uint64_t id);

    /// Runs `action` once after `seconds` of real time, independent of the time scale. It
    /// cannot be cancelled and runs even if what it refers to has gone (use Ref inside).
    void SetTimeout(std::function<void()> action, float seconds);

    /// The task phase: resumes every due wait and fires every due timer registered before
    /// this call (new ones wait for the next frame).
    void Resume(const Clock& clock);

    /// A finished frame that no Task refers to any more; destroyed at the next Resume.
    void DeferDestroy(std::coroutine_handle<> frame);

    void Link(PromiseBase& p);
    void Unlink(PromiseBase& p);
    size_t liveTasks() const { return liveCount_; }
    size_t pendingWaits() const { return waits_.size(); }
    size_t pendingTimers() const { return timers_.size(); }

    /// Destroys every live coroutine frame (shutdown).
    void DestroyAll();

private:
    struct Node {
        Kind kind;
        double until;
        int frame;
        std::function<bool()> condition;
        std::coroutine_handle<> handle;
        PromiseBase* promise;
    };
    struct Timer {
        double due;
        std::function<void()> action;
    };
    void FlushDeferred();

    std::map<uint64_t, Node> waits_;
    std::map<uint64_t, Timer> timers_;
    uint64_t nextId_ = 1;
    std::vector<std::coroutine_handle<>> deferred_;
    PromiseBase* live_ = nullptr;
    size_t liveCount_ = 0;
};

}  // namespace lf
