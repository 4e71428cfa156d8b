#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace lf {

class Component;
class GameObject;
struct PromiseBase;

/// Raised in the awaiter of a task whose coroutine was destroyed with its owner.
class TaskCanceled : public std::runtime_error {
public:
    TaskCanceled() : std::runtime_error("task canceled") {}
};

/// State shared by a coroutine frame and the Task handles that refer to it.
struct TaskCore {
    std::coroutine_handle<> frame;         ///< null once the frame is gone
    std::coroutine_handle<> continuation;  ///< the coroutine awaiting this one
    PromiseBase* awaiter = nullptr;        ///< its promise (to schedule a canceled resume)
    std::exception_ptr error;
    bool done = false;
    bool canceled = false;
    bool observed = false;
    bool handleAlive = true;
};

/// Bookkeeping of every coroutine frame: its owner object and its pending wait.
struct PromiseBase {
    PromiseBase();
    virtual ~PromiseBase();
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;

    /// Binds the coroutine to an object: destroying the object destroys the coroutine.
    void BindOwner(GameObject& owner);
    void UnbindOwner();
    virtual std::coroutine_handle<> handle() = 0;

    std::shared_ptr<TaskCore> core;
    GameObject* owner = nullptr;
    class Scheduler* scheduler = nullptr;  ///< the loop this frame was created under
    uint64_t waitId = 0;
    PromiseBase* prevLive = nullptr;
    PromiseBase* nextLive = nullptr;
};

/// A coroutine on the frame loop. It starts running at once (until its first wait) and
/// resumes in the frame loop's task phase. A member coroutine of a component is bound to the
/// component's object; when that object is destroyed the coroutine is destroyed without
/// resuming. Dropping a Task does not stop it. An exception ends the task and is rethrown in
/// its awaiter; one that nobody awaits is logged at error level.
///
/// Coroutine lambdas are not bound to anything and must not capture `this` of an object that
/// may die: prefer member coroutines.
class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type : PromiseBase {
        promise_type();
        /// Member coroutines of components (and functions whose first parameter is a component)
        /// belong to that component's object.
        template <class Self, class... Args>
        requires std::derived_from<std::remove_cvref_t<Self>, Component> promise_type(Self& self, Args&...)
            : promise_type() {
            BindOwner(self.gameObject());
        }
        Task get_return_object();
        std::suspend_never initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { core->error = std::current_exception(); }
        std::coroutine_handle<> handle() override { return Handle::from_promise(*this); }
    };

    struct Awaiter {
        std::shared_ptr<TaskCore> core;
        std::coroutine_handle<> waiting;
        bool await_ready() const noexcept { return !core || core->done || core->canceled; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            waiting = h;
            core->continuation = h;
            if constexpr (std::is_base_of_v<PromiseBase, P>) core->awaiter = &h.promise();
        }
        void await_resume();
        ~Awaiter();
    };

    Task() = default;
    Task(Task&& other) noexcept : core_(std::move(other.core_)) {}
    Task& operator=(Task&& other) noexcept;
    ~Task();

    /// A task that has already completed.
    static Task Completed();

    bool valid() const { return core_ != nullptr; }
    /// Ran to its end (normally or with an exception).
    bool done() const { return core_ && core_->done; }
    /// Destroyed before its end (owner destroyed, or Cancel).
    bool canceled() const { return core_ && core_->canceled; }
    /// Ended with an exception.
    bool failed() const { return core_ && core_->done && core_->error; }
    /// Destroys the coroutine now if it is suspended; its awaiter sees TaskCanceled.
    void Cancel();
    /// Binds the coroutine to `owner` (replacing any earlier binding).
    void BindTo(GameObject& owner);

    Awaiter operator co_await() const noexcept { return Awaiter{core_, {}}; }

private:
    std::shared_ptr<TaskCore> core_;
};

/// Destroys every coroutine bound to `owner` (called when the object is destroyed).
void CancelOwnedTasks(GameObject& owner);

}  // namespace lf
