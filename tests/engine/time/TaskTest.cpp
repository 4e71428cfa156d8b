// Coroutines on the frame loop: waits on game and real time, owner binding, cancellation,
// exceptions reaching the awaiter or the error log.
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/time/Task.h"
#include "engine/time/Waits.h"

namespace {

// Lives in the test body rather than in the component, so its counters can still be read after the
// worker's object has been destroyed.
struct Probe {
    int resumed = 0;
    bool finished = false;
    std::string caught;
};

class Worker : public lf::Component {
public:
    Probe* probe = nullptr;
    // Marks itself on both sides of the wait: resumed is 1 while the task is suspended and 2 once
    // the wait has ended. The probe must be set before the call, because the first increment runs
    // inside it.
    lf::Task WaitThenMark(float seconds) {
        ++probe->resumed;
        co_await lf::WaitForSeconds(seconds);
        ++probe->resumed;
        probe->finished = true;
    }
    // Takes the task by reference, and the coroutine frame keeps only that reference, so the
    // caller's Task has to stay alive while this one is suspended. TaskCanceled is caught first,
    // so cancellation is recorded as "canceled" even if that type derives from std::exception.
    lf::Task Await(lf::Task& other) {
        try {
            co_await other;
            probe->finished = true;
        } catch (const lf::TaskCanceled&) {
            probe->caught = "canceled";
        } catch (const std::exception& e) {
            probe->caught = e.what();
        }
    }
    lf::Task Throwing() {
        // Puts the throw in a later frame. Without this wait the eager start would throw inside
        // the call, before a caller could await the task.
        co_await lf::NextFrame();
        throw std::runtime_error("task failed");
    }
};

class Tasks : public ::testing::Test {
protected:
    Worker& MakeWorker(Probe& p, const char* name = "W") {
        auto& go = engine.scene().CreateGameObject(name);
        auto& w = go.AddComponent<Worker>();
        w.probe = &p;
        return w;
    }
    lf::Engine engine;
};

TEST_F(Tasks, OwnerDestroyedMidWaitNeverResumesAndLeavesNothingBehind) {
    Probe p;
    Worker& w = MakeWorker(p);
    lf::Task t = w.WaitThenMark(1.0f);
    EXPECT_EQ(p.resumed, 1);  // ran eagerly up to its first wait
    engine.Advance(0.5);
    // Destroyed at 0.5 s of a 1 s wait. The 2 s that follow run well past the original due time,
    // so a wait left behind would raise resumed to 2.
    lf::Object::Destroy(&w.gameObject());
    engine.Advance(2.0);
    EXPECT_EQ(p.resumed, 1);
    EXPECT_FALSE(p.finished);
    EXPECT_TRUE(t.canceled());
    EXPECT_EQ(engine.scheduler().pendingWaits(), 0u);
    // Zero although the handle t is still in scope: holding a handle does not keep a canceled task
    // counted as live.
    EXPECT_EQ(engine.scheduler().liveTasks(), 0u);
}

TEST_F(Tasks, DroppedTaskKeepsRunningAndFreesItself) {
    Probe p;
    Worker& w = MakeWorker(p);
    w.WaitThenMark(0.2f);  // the handle is dropped at once
    engine.Advance(0.3);
    EXPECT_TRUE(p.finished);
    EXPECT_EQ(engine.scheduler().liveTasks(), 0u);
}

TEST_F(Tasks, AwaiterOfACanceledTaskSeesTaskCanceled) {
    Probe inner, outer;
    Worker& a = MakeWorker(inner, "A");
    Worker& b = MakeWorker(outer, "B");
    lf::Task waiting = a.WaitThenMark(5.0f);
    lf::Task awaiting = b.Await(waiting);
    // Only A's object dies. The awaiting coroutine belongs to B, so it survives to catch the
    // exception, and 0.1 s is far short of the 5 s wait, so only the cancellation can have woken
    // it.
    lf::Object::Destroy(&a.gameObject());
    engine.Advance(0.1);
    EXPECT_EQ(outer.caught, "canceled");
    EXPECT_TRUE(awaiting.done());
}

TEST_F(Tasks, ExceptionReachesTheAwaiterOrTheErrorLog) {
    lf::Log::Capture log;
    Probe p, q;
    Worker& w = MakeWorker(p);
    lf::Task failing = w.Throwing();
    lf::Task awaiting = w.Await(failing);
    engine.Advance(0.1);
    EXPECT_EQ(p.caught, "task failed");
    EXPECT_EQ(log.CountContaining("task failed"), 0);  // observed by its awaiter

    Worker& v = MakeWorker(q, "V");
    v.Throwing();  // nobody awaits this one
    engine.Advance(0.1);
    // The capture spans both halves of the test, so a total of 1 means that only the unawaited
    // task was logged.
    EXPECT_EQ(log.CountContaining("task failed"), 1);
    EXPECT_EQ(log.CountLevel(lf::Log::Level::Error), 1);
}

TEST_F(Tasks, GameTimeWaitsStandStillAtTimeScaleZeroWhileRealTimeTimersFire) {
    Probe p;
    Worker& w = MakeWorker(p);
    w.WaitThenMark(1.0f);
    bool timerFired = false;
    engine.scheduler().SetTimeout([&] { timerFired = true; }, 1.0f);
    // Set after both waits have started, so the scale has to act on waits already pending. Real
    // time then reaches 0.9 s, short of the timer's 1 s, and 1.1 s after the next advance.
    lf::Time::timeScale(0.0f);
    engine.Advance(0.9);
    EXPECT_FALSE(timerFired);
    engine.Advance(0.2);
    EXPECT_TRUE(timerFired);
    engine.Advance(5.0);
    EXPECT_FALSE(p.finished);  // game time did not move
    lf::Time::timeScale(1.0f);
    // The full second is still to be waited, since no time was advanced at scale 1 before this.
    engine.Advance(1.05);
    EXPECT_TRUE(p.finished);
}

TEST_F(Tasks, WaitKindsResumeWhenDue) {
    int step = 0;
    bool flag = false;
    auto& go = engine.scene().CreateGameObject("W");
    struct Runner : lf::Component {
        // step and flag are references to the test's locals, which must outlive the suspended
        // coroutine.
        lf::Task Run(int& step, bool& flag) {
            co_await lf::NextFrame();
            step = 1;
            co_await lf::Delay(200);
            step = 2;
            co_await lf::WaitUntil([&] { return flag; });
            step = 3;
            co_await lf::WaitForSecondsRealtime(0.5f);
            step = 4;
        }
    };
    auto& r = go.AddComponent<Runner>();
    r.Run(step, flag);
    EXPECT_EQ(step, 0);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(step, 1);
    // The delay is 200 ms and starts when the frame wait ends: 0.15 s is too short, and the
    // further 0.1 s makes 0.25 s.
    engine.Advance(0.15);
    EXPECT_EQ(step, 1);
    engine.Advance(0.1);
    EXPECT_EQ(step, 2);
    engine.Advance(1.0);
    EXPECT_EQ(step, 2);
    // Changing the flag resumes nothing by itself; the condition is seen to hold in the next
    // frame.
    flag = true;
    engine.Frame(1.0 / 60);
    EXPECT_EQ(step, 3);
    // Game time stands still from here, so step 4 can only come from the real-time wait of 0.5 s.
    lf::Time::timeScale(0.0f);
    engine.Advance(0.55);
    EXPECT_EQ(step, 4);
}

}  // namespace
