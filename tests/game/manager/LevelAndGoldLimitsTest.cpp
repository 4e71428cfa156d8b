// The top of the level range and bad prices: level numbers and gold saturate instead of
// overflowing (the next level after the last is the last, its reward is the most gold there
// is), and a negative price never sells a skin.
#include <gtest/gtest.h>

#include <limits>

#include "engine/app/Engine.h"
#include "engine/input/InputModule.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/LevelRoot.h"
#include "game/manager/GameManager.h"
#include "game/manager/StorageManager.h"
#include "game/ui/EndView.h"
#include "tests/support/Harness.h"

namespace {

// Drives level numbers, gold products and skin prices to the ends of the 32-bit range, first
// through direct calls, then through key presses in the level test scene and a full win at the
// highest level. The tables mix ordinary values with the extremes, so the clamping must leave
// normal results alone. The price test runs without a harness and therefore sets up the statics,
// the data folder and the console output itself.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(LevelAndGoldLimits, LevelStepsAndGoldProductsStayInRange) {
    struct Step {
        int32_t lv, next, prev;
    };
    // The two clamp differently: PrevLv gives 1 for both 0 and kMin, while NextLv stops only at
    // the top, so kMin becomes kMin + 1.
    for (const Step& s : {Step{1, 2, 1}, Step{kMax - 1, kMax, kMax - 2}, Step{kMax, kMax, kMax - 1},
                          Step{0, 1, 1}, Step{kMin, kMin + 1, 1}}) {
        SCOPED_TRACE(s.lv);
        EXPECT_EQ(GameManager::NextLv(s.lv), s.next);
        EXPECT_EQ(GameManager::PrevLv(s.lv), s.prev);
    }
    struct Product {
        int32_t a, b, product;
    };
    // 85899345 x 25 is 2147483625, 22 below the maximum; one more on the left gives 2147483650, 3
    // above it, and saturates. kMin x -1 is one above the maximum.
    for (const Product& p : {Product{85899345, 25, 2147483625}, Product{85899346, 25, kMax},
                             Product{kMax, 25, kMax}, Product{kMax, kMax, kMax}, Product{kMin, 25, kMin},
                             Product{kMin, -1, kMax}, Product{-4, 25, -100}}) {
        SCOPED_TRACE(std::to_string(p.a) + " x " + std::to_string(p.b));
        EXPECT_EQ(StorageManager::SaturatingMul(p.a, p.b), p.product);
    }
}

TEST(LevelAndGoldLimits, ANegativePriceIsRefusedWithAnErrorAndChangesNothing) {
    // Clears any store left by an earlier test. The data folder is set before the first call to
    // Instance() below, so the store works in the temporary folder.
    lftest::ResetStatics();
    lftest::TempDir data;
    lf::DataFolder::Set(data.path());
    lf::Log::SetConsole(false);
    struct Case {
        int32_t gold, price;
        bool sold;
        int32_t goldAfter;
    };
    // A sale needs a price of at least 0 and at least that much gold, so a free skin sells at 0
    // gold but not at kMin. For the price kMin, 100 - price would overflow.
    const Case cases[] = {
        {100, kMin, false, 100}, {100, -1, false, 100},  {100, 100, true, 0},
        {0, 0, true, 0},         {kMin, 0, false, kMin}, {5, 6, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        StorageManager& store = StorageManager::Instance();
        // Each row starts from a new record; otherwise skin 7, sold in the third row, would still
        // be owned in the rows after it.
        store.userStorageInfo = UserInfo{};
        store.userStorageInfo.goldNum = c.gold;
        lf::Log::Capture log;
        EXPECT_EQ(store.CanBuySkin(c.price), c.sold);
        EXPECT_EQ(store.TryBuySkin(7, c.price, "Robot"), c.sold);
        EXPECT_EQ(store.GetOwnGold(), c.goldAfter);
        EXPECT_EQ(store.ContainsSkin(7), c.sold);
        // Both calls above are given the negative price, yet together they log one error.
        EXPECT_EQ(log.CountLevel(lf::Log::Level::Error), c.price < 0 ? 1 : 0);
        if (c.price < 0) {
            EXPECT_EQ(log.CountContaining("negative price " + std::to_string(c.price)), 1);
        }
    }
    lf::Log::SetConsole(true);
    // Runs before the temporary folder is removed at the end of the scope, so no later test
    // inherits a store filled from it.
    lftest::ResetStatics();
}

TEST(LevelAndGoldLimits, TheLevelTestKeysStopAtTheEndsOfTheLevelRange) {
    struct Case {
        int level;
        lf::KeyCode key;
        int32_t after;
    };
    const Case cases[] = {
        {kMax, lf::KeyCode::N, kMax},
        {kMax, lf::KeyCode::P, kMax - 1},
        {1, lf::KeyCode::P, 1},
        {4, lf::KeyCode::N, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        lftest::GameHarness::Options o;
        o.scene = "LevelTest";
        o.level = c.level;
        lftest::GameHarness h(o);
        h.StepSeconds(0.3);
        ASSERT_TRUE(GameManager::I);
        EXPECT_EQ(GameManager::I->lv(), c.level);
        auto& in = h.engine().Module<lf::InputModule>();
        in.PressKey(c.key);
        h.StepFrames(1);
        in.ReleaseKey(c.key);
        h.StepSeconds(0.3);
        EXPECT_EQ(GameManager::I->lv(), c.after);
        // The level number is logged at the start and again after the key. When the key cannot
        // move the level, the same line appears twice; going from 4 to 5, "level 5" appears once.
        EXPECT_EQ(h.log().CountContaining("Level test: level " + std::to_string(c.after)),
                  c.after == c.level ? 2 : 1);
    }
}

TEST(LevelAndGoldLimits, WinningTheLastLevelKeepsItsNumberAndPaysTheMostGoldThereIs) {
    lftest::GameHarness::Options o;
    o.level = kMax;
    lftest::GameHarness h(o);
    h.StepSeconds(3);
    ASSERT_TRUE(LevelRoot::I);
    LevelRoot::I->CompleteLevel();
    // Checked right after the win, before the end view opens, and again after the payout.
    EXPECT_EQ(GameManager::I->lv(), kMax);
    h.StepSeconds(1);
    EndView* end = h.scene().FindObjectOfType<EndView>();
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(end->btn_Free);
    EXPECT_EQ(end->btn_Free->GetComponent<lf::Text>()->text(), "TAKE +2147483647");
    end->btn_Free->Click();
    h.StepSeconds(15);  // the level-end ad, then the coins
    // The fresh record starts with 0 gold, so this total is the reward alone.
    EXPECT_EQ(StorageManager::Instance().GetOwnGold(), kMax);
    EXPECT_EQ(GameManager::I->lv(), kMax);
}

}  // namespace
