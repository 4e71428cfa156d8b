// Tasks made outside a component (coroutine lambdas, free functions) bound to an object later,
// an already completed task, and real time standing apart from the time scale.
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Task.h"
#include "engine/time/Time.h"
#include "engine/time/Waits.h"

namespace lf::test {
namespace {

// Small coroutines report their progress through a counter held by reference, which must outlive
// them while they run. The tests advance an engine by hand and read the counter to tell whether a
// task is running, has been ended with its bound object, or never suspended at all.
Task CountFrames(int& frames) {
    for (;;) {
        co_await NextFrame();
        ++frames;
    }
}

Task AwaitCompleted(int& steps) {
    ++steps;
    co_await Task::Completed();
    ++steps;
}

TEST(TaskBinding, BoundFreeTaskEndsWithItsObjectRebindingMovesIt) {
    Engine engine;
    GameObject& first = engine.scene().CreateGameObject("First");
    GameObject& second = engine.scene().CreateGameObject("Second");
    int frames = 0;
    Task task = CountFrames(frames);
    task.BindTo(first);
    task.BindTo(second);  // replaces the first binding
    engine.Advance(0.1);
    const int counted = frames;
    EXPECT_GT(counted, 0);

    Object::Destroy(&first);
    engine.Advance(0.1);
    EXPECT_GT(frames, counted) << "the task still followed its first object";
    EXPECT_FALSE(task.canceled());

    Object::Destroy(&second);
    // One frame lets the destruction take effect. The count is read after it, so a last step
    // within that frame would not matter.
    engine.Frame(1.0 / 60.0);
    const int atDestroy = frames;
    engine.Advance(0.1);
    EXPECT_TRUE(task.canceled());
    EXPECT_EQ(frames, atDestroy);
}

TEST(TaskBinding, AwaitingACompletedTaskDoesNotSuspend) {
    Engine engine;
    int steps = 0;
    Task t = AwaitCompleted(steps);
    // No frame has run yet, so both steps happened inside the call itself.
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(t.done());
    EXPECT_FALSE(t.failed());
    EXPECT_TRUE(Task::Completed().done());
}

TEST(TaskBinding, RealtimeSinceStartupRunsOnWhileGameTimeStands) {
    Engine engine;
    Time::timeScale(0.0f);
    engine.Advance(0.5);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.5f, 1.0f / 60.0f);
    Time::timeScale(1.0f);
    engine.Advance(0.5);
    // Half a second stopped plus half a second running: real time reads 1.0 while game time reads
    // 0.5, each within one frame.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1.0f / 60.0f);
    EXPECT_NEAR(Time::time(), 0.5f, 1.0f / 60.0f);
}

}  // namespace
}  // namespace lf::test
