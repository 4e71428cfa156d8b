// Framework utilities: random choice and set difference, children removal, interpolation,
// random strings, real-time timers and the wall clock.
#include <gtest/gtest.h>

#include <cctype>

#include "engine/app/Engine.h"
#include "engine/core/Random.h"
#include "game/fw/ArrayUtil.h"
#include "game/fw/EngineUtil.h"
#include "game/fw/NumUtil.h"
#include "game/fw/StringUtil.h"
#include "game/fw/TimeUtil.h"
#include "tests/support/Harness.h"

namespace {

// Checks the framework helpers one at a time, mostly through their return values. Random results
// are pinned by seeding the shared source or by testing properties that hold for any draw. The
// child removal and timeout tests need an engine, because their effects appear only once frames
// have run. The wall clock test swaps a static clock and puts it back.
TEST(ArrayUtil, ChoiceShuffleAndDifference) {
    lf::Random::Seed(7);
    EXPECT_EQ(ArrayUtil::Random(std::vector<int>{42}), 42);
    std::vector<int> arr{1, 2, 3, 4, 5};
    // Asking for as many elements as the list holds must give a permutation, so sorting the result
    // makes the check independent of the draw.
    auto all = ArrayUtil::RandomList(arr, 5);
    EXPECT_EQ(arr, (std::vector<int>{1, 2, 3, 4, 5}));  // left unchanged
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, arr);
    EXPECT_TRUE(ArrayUtil::RandomList(arr, 0).empty());
    EXPECT_TRUE(ArrayUtil::RandomList(arr, -3).empty());
    // Equal elements appear at most as often as in the source.
    auto twice = ArrayUtil::RandomList(std::vector<int>{7, 7, 8}, 3);
    // Three draws from three elements use up each position once, so both sevens must appear.
    EXPECT_EQ(std::count(twice.begin(), twice.end(), 7), 2);
    // Diff removes by value, not by occurrence: a single 2 takes out both twos, and the others
    // keep their order.
    EXPECT_EQ(ArrayUtil::Diff(std::vector<int>{1, 2, 2, 3}, {2}), (std::vector<int>{1, 3}));
    EXPECT_EQ(ArrayUtil::Diff(std::vector<int>{1, 2}, {}), (std::vector<int>{1, 2}));
    EXPECT_EQ(ArrayUtil::Diff(std::vector<std::string>{"a", "b"}, {"b"}), (std::vector<std::string>{"a"}));
}

TEST(ArrayUtil, EmptyListAndOversizedCountAreClearErrors) {
    EXPECT_THROW(ArrayUtil::Random(std::vector<int>{}), std::out_of_range);
    // An oversized count throws instead of being cut to the list's size, whereas a negative count
    // gives an empty list.
    EXPECT_THROW(ArrayUtil::RandomList(std::vector<int>{1, 2}, 3), std::out_of_range);
}

TEST(ArrayUtil, SortRandomDrawsFromTheSharedSourceAndRepeatsWithTheSeed) {
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    lf::Random::Seed(99);
    ArrayUtil::SortRandom(a);
    // Seeding again rewinds the source; without it the second shuffle would continue the sequence
    // and could differ from the first.
    lf::Random::Seed(99);
    ArrayUtil::SortRandom(b);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(NumUtil, LerpExtrapolatesAndTruncatesIntegers) {
    EXPECT_FLOAT_EQ(NumUtil::Lerp(0.0f, 10.0f, 1.5f), 15.0f);
    EXPECT_EQ(NumUtil::Lerp(0, 10, 0.25f), 2);
    // -2.5 becomes -2, so the cut is towards zero; rounding down would give -3.
    EXPECT_EQ(NumUtil::Lerp(0, -10, 0.25f), -2);
    EXPECT_EQ(NumUtil::Lerp(10, 20, -1.0f), 0);
}

TEST(StringUtil, RandomOrderGivesLettersAndDigits) {
    std::string s = StringUtil::RandomOrder(8);
    EXPECT_EQ(s.size(), 8u);
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (char c : s) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
    EXPECT_EQ(StringUtil::RandomOrder(-1), "");
    EXPECT_EQ(StringUtil::RandomOrder(0), "");
}

TEST(EngineUtil, RemoveAllChildrenTakesEffectAtEndOfFrame) {
    lf::Engine engine;
    auto& p = engine.scene().CreateGameObject("P");
    for (const char* n : {"a", "b", "c"}) engine.scene().CreateGameObject(n, &p.transform());
    auto& lonely = engine.scene().CreateGameObject("L");
    EngineUtil::RemoveAllChildren(p.transform());
    EngineUtil::RemoveAllChildren(lonely.transform());
    EXPECT_EQ(p.transform().childCount(), 3);  // still present until the end of the frame
    engine.Frame(1.0 / 60);
    EXPECT_EQ(p.transform().childCount(), 0);
    // The parent and the childless object remain from the five created.
    EXPECT_EQ(engine.scene().objectCount(), 2u);
}

TEST(TimeUtil, TimeoutFiresOnRealTimeAtTimeScaleZero) {
    lf::Engine engine;
    int fired = 0;
    lf::Time::timeScale(0.0f);
    TimeUtil::SetTimeout([&] { ++fired; }, 1.0f);
    TimeUtil::SetTimeout(nullptr, 0.5f);  // an absent action is allowed
    // The empty action falls due at 0.5 s within this stretch and must pass without a crash. The
    // counting one is due at 1.0 s, between 0.95 and 1.05.
    engine.Advance(0.95);
    EXPECT_EQ(fired, 0);
    engine.Advance(0.1);
    EXPECT_EQ(fired, 1);
    engine.Advance(2.0);
    EXPECT_EQ(fired, 1);
}

TEST(TimeUtil, WallClockReadingsUseTheSettableClockAndTimeZone) {
    lftest::ResetStatics();
    TimeUtil::clock = [] {
        // The first value is in milliseconds, the second an offset in seconds. GetSecond drops the
        // fraction and ignores the offset, giving 100; GetTime adds it as milliseconds, giving
        // 28,900,250.
        return TimeUtil::WallClock{100 * 1000 + 250, 8 * 3600};
    };  // 1970-01-01 00:01:40.25 UTC
    EXPECT_EQ(TimeUtil::GetSecond(), 100);
    EXPECT_EQ(TimeUtil::GetTime(), 100250 + 8 * 3600000LL);
    // The clock is static, so the fake one would otherwise stay in place for later tests in the
    // same process.
    lftest::ResetStatics();
    EXPECT_GT(TimeUtil::GetSecond(), 1700000000);  // back on the system clock
}

}  // namespace
