/*
 * Implements the life of a coroutine from creation to its end, cancellation or loss of its handle.
 * Frame, Task and awaiters share one TaskCore, which outlives the frame and tells each side what
 * happened. A finished frame is destroyed by its Task, or by the scheduler if the Task went first.
 * Cancellation destroys the frame at once and resumes the awaiter later through the scheduler.
 */
#include "engine/time/Task.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Scheduler.h"

namespace lf {

namespace {
void LogUnobserved(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const TaskCanceled&) {
        // Cancellation is the normal end of a task whose owner went away.
    } catch (const std::exception& ex) {
        Log::Error(fmt::format("Unhandled exception in a task: {}", ex.what()));
    } catch (...) {
        Log::Error("Unhandled exception in a task");
    }
}

// Destroys a suspended frame before its end; its awaiter is resumed with TaskCanceled.
void CancelFrame(PromiseBase& p) {
    // Holds a reference of its own, since the promise and its `core` member die with the frame
    // below.
    auto core = p.core;
    if (core->done) {
        p.UnbindOwner();
        return;
    }
    // Set before the awaiter is scheduled, as await_resume turns this flag into TaskCanceled.
    core->canceled = true;
    std::coroutine_handle<> cont = core->continuation;
    PromiseBase* awaiter = core->awaiter;
    core->continuation = {};
    core->awaiter = nullptr;
    std::coroutine_handle<> h = p.handle();
    core->frame = {};
    h.destroy();
    // Scheduled rather than resumed here, so the awaiter's code does not run inside Cancel or the
    // destruction of an object.
    if (cont && awaiter && awaiter->scheduler)
        awaiter->scheduler->Wait(*awaiter, cont, Scheduler::Kind::Immediate, 0.0);
}
}  // namespace

PromiseBase::PromiseBase() : core(std::make_shared<TaskCore>()) {
    scheduler = &Scheduler::Current();
    scheduler->Link(*this);
}

PromiseBase::~PromiseBase() {
    UnbindOwner();
    if (scheduler) {
        // Drops the pending wait, so the scheduler cannot resume a frame that no longer exists.
        if (waitId) scheduler->CancelWait(waitId);
        scheduler->Unlink(*this);
    }
}

void PromiseBase::BindOwner(GameObject& go) {
    UnbindOwner();
    owner = &go;
    go.ownedTasks_.push_back(this);
}

void PromiseBase::UnbindOwner() {
    if (!owner) return;
    auto& v = owner->ownedTasks_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    owner = nullptr;
}

Task::promise_type::promise_type() = default;

Task Task::promise_type::get_return_object() {
    Task t;
    core->frame = handle();
    t.core_ = core;
    return t;
}

// Runs when the body has ended and the frame is suspended for the last time. Returning the
// awaiter's handle continues it directly, without waiting for the next task phase; with no
// awaiter, the no-op handle returns control to whoever resumed this coroutine.
std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    std::shared_ptr<TaskCore> core = p.core;
    core->done = true;
    p.UnbindOwner();
    std::coroutine_handle<> cont = core->continuation;
    core->continuation = {};
    core->awaiter = nullptr;
    if (!core->handleAlive) {
        // Nobody holds this task: its frame is freed by the scheduler, outside of itself.
        if (core->error && !cont) LogUnobserved(core->error);
        core->frame = {};
        if (p.scheduler)
            p.scheduler->DeferDestroy(h);
        else
            Scheduler::Current().DeferDestroy(h);
    }
    return cont ? cont : std::noop_coroutine();
}

void Task::Awaiter::await_resume() {
    waiting = {};
    if (!core) return;
    if (core->canceled) throw TaskCanceled();
    if (core->error) {
        // Tells ~Task that the error has reached someone and need not be logged.
        core->observed = true;
        std::rethrow_exception(core->error);
    }
}

Task::Awaiter::~Awaiter() {
    // The awaiting frame is being destroyed while suspended on this task.
    if (core && waiting && core->continuation == waiting) {
        core->continuation = {};
        core->awaiter = nullptr;
    }
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        // `old` releases the previous task at the end of this block, when core_ already holds the
        // new one.
        Task old(std::move(*this));
        core_ = std::move(other.core_);
    }
    return *this;
}

Task::~Task() {
    if (!core_) return;
    // Read by FinalAwaiter: a task still running now hands its own frame to the scheduler when it
    // ends.
    core_->handleAlive = false;
    if (core_->done) {
        if (core_->frame) {
            auto h = core_->frame;
            core_->frame = {};
            h.destroy();
        }
        if (core_->error && !core_->observed) LogUnobserved(core_->error);
    }
    // A running task keeps running on its own; it frees itself when it ends.
}

Task Task::Completed() {
    Task t;
    t.core_ = std::make_shared<TaskCore>();
    t.core_->done = true;
    return t;
}

void Task::Cancel() {
    if (!core_ || core_->done || core_->canceled || !core_->frame) return;
    // The core stores an untyped handle; rebuilding the typed one gives access to the promise.
    auto h = Handle::from_address(core_->frame.address());
    CancelFrame(h.promise());
}

void Task::BindTo(GameObject& owner) {
    if (!core_ || core_->done || !core_->frame) return;
    auto h = Handle::from_address(core_->frame.address());
    h.promise().BindOwner(owner);
}

void CancelOwnedTasks(GameObject& owner) {
    while (!owner.ownedTasks_.empty()) {
        PromiseBase* p = owner.ownedTasks_.back();
        owner.ownedTasks_.pop_back();
        // Already taken off the list, so the promise's destructor must not look for itself there.
        // The outer loop tests the list afresh, as destroying a frame can change it.
        p->owner = nullptr;
        CancelFrame(*p);
    }
}

}  // namespace lf
