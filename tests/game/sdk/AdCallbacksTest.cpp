// Ad result and readiness callbacks that throw: the entry goes all the same, so each result runs
// exactly one callback once; the entry is still there while its callback runs.
#include <stdexcept>

#include "tests/game/sdk/AdTestSupport.h"

namespace {

using adtest::Outcome;

class AdCallbacksTest : public adtest::AdFixture {};

TEST_F(AdCallbacksTest, AThrowingResultCallbackRunsOnceAndItsEntryIsGone) {
    AdController& c = SpawnController(true);
    Frame();
    struct Case {
        const char* status;
        int thrower;      // 0 success, 1 failure, 2 error: the callback that throws
        const char* ran;  // succ/fail/error counts after two identical results
    };
    const Case cases[] = {
        {"Success", 0, "1/0/0"},
        {"Fail", 1, "0/1/0"},
        {"NoFill", 2, "0/0/1"},
        {"Success", 2, "1/0/0"},  // a callback that would throw but does not run changes nothing
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.status) + " thrower " + std::to_string(k.thrower));
        Outcome o;
        bool entryWhileRunning = false;
        AdResultActions actions = {o.Succ(), o.Fail(), o.Error()};
        AdAction plain = actions[size_t(k.thrower)];
        actions[size_t(k.thrower)] = [&, plain] {
            plain();
            entryWhileRunning = c.callBackDict.count("boost") == 1;
            throw std::runtime_error("reward failed");
        };
        log.Clear();
        c.ShowAd("boost", actions[0], actions[1], actions[2], "{}");
        fake.SendAfterAd("boost", k.status);
        Frame();
        fake.SendAfterAd("boost", k.status);  // the same result again finds nothing to run
        Frame();
        EXPECT_EQ(o.Text(), k.ran);
        EXPECT_EQ(c.callBackDict.count("boost"), 0u);
        EXPECT_TRUE(log.Has("VideoCallback is NULL!boost"));
        const bool threw = (k.thrower == 0 && std::string(k.status) == "Success") ||
                           (k.thrower == 1 && std::string(k.status) == "Fail") ||
                           (k.thrower == 2 && std::string(k.status) == "NoFill");
        EXPECT_EQ(log.CountContaining("reward failed"), threw ? 1 : 0);
        if (threw) {
            EXPECT_TRUE(entryWhileRunning);  // removed only after the callback
        }
    }
}

TEST_F(AdCallbacksTest, ACallbackThatShowsTheSameSceneAgainSeesItsEntryUntilItReturns) {
    AdController& c = SpawnController(true);
    Frame();
    Outcome again;
    size_t entriesInside = 0;
    c.ShowAd(
        "store",
        [&] {
            entriesInside = c.callBackDict.count("store");
            c.ShowAd("store", again.Succ(), again.Fail(), again.Error(), "{}");
        },
        nullptr, nullptr, "{}");
    fake.SendAfterAd("store", "Success");
    Frame();
    EXPECT_EQ(entriesInside, 1u);
    // The entry is removed after the callback has returned, so the replacement goes with it.
    EXPECT_EQ(c.callBackDict.count("store"), 0u);
    fake.SendAfterAd("store", "Success");
    Frame();
    EXPECT_EQ(again.Text(), "0/0/0");
}

TEST_F(AdCallbacksTest, AThrowingReadinessCallbackRunsOnce) {
    AdController& c = SpawnController(true);
    Frame();
    fake.ready("level", false);
    int runs = 0;
    EXPECT_FALSE(c.isAdReady("level", [&] {
        ++runs;
        throw std::runtime_error("ready failed");
    }));
    fake.SendOnAdReady("level");
    Frame();
    fake.SendOnAdReady("level");
    Frame();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(c.OnADcallReadyBackDict.count("level"), 0u);
    EXPECT_EQ(log.CountContaining("ready failed"), 1);
    EXPECT_TRUE(log.Has("Null Action OnAdReady,scene:level"));
}

}  // namespace
