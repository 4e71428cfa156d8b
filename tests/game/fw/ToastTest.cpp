// Toasts sized to their text, shown for 1.5 s of real time and pooled; the loading indicator.
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/fw/Fw.h"
#include "game/fw/MessageManager.h"
#include "game/fw/Spinner.h"
#include "tests/game/fw/FwScene.h"

namespace {

// Checks toast sizing first as plain arithmetic, then on live toasts in a booted scene. The Toast
// fixture steps two frames before borrowing the message manager, and the tests find a toast among
// the manager's children by index, relative to the child count. A message takes the idle toast at
// the front of msgPool, or makes a new instance when the pool is empty. After 1.5 s the toast goes
// inactive and joins the back of the pool.
TEST(ToastSize, GrowsWithTheTextAndBreaksIntoALinePerStarted650Units) {
    struct Case {
        float preferredWidth;
        int fontSize;
        float lineSpacing;
        glm::vec2 size;
    };
    // The rows fit a line count of (text width + 10) / 650 rounded up, and a width of text + 20
    // capped at 660: 1400 gives 1410 / 650, so 3 lines. Spacing is added to the font size, not
    // multiplied by it: 40 + 1.5 + 20 = 61.5.
    const Case cases[] = {
        {200, 30, 1, {220, 51}},       {1400, 30, 1, {660, 3 * 41 + 10}},
        {0, 30, 1, {20, 51}},      // an empty text: the smallest toast
        {640, 30, 1, {660, 51}},   // exactly 650 with its margin: still one line
        {641, 30, 1, {660, 92}},   // just over: two lines
        {1290, 30, 1, {660, 92}},  // exactly two lines' worth
        {200, 40, 1.5f, {220, 61.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preferredWidth);
        glm::vec2 s = MessageManager::ToastSize(c.preferredWidth, c.fontSize, c.lineSpacing);
        EXPECT_FLOAT_EQ(s.x, c.size.x);
        EXPECT_FLOAT_EQ(s.y, c.size.y);
    }
}

class Toast : public fwtest::FwScene {
protected:
    void SetUp() override {
        FwScene::SetUp();
        h().StepFrames(2);
        mm = MessageManager::I.get();
        // A fatal failure in SetUp keeps the test body from running, so the tests use mm without
        // checking it again.
        ASSERT_NE(mm, nullptr);
    }
    lf::GameObject& Toasted(int i) const { return mm->transform().GetChild(i)->gameObject(); }
    MessageManager* mm = nullptr;
};

TEST_F(Toast, AMessagePopsUpSizedToItsTextAndGoesAfterOneAndAHalfSecondsOfRealTime) {
    EXPECT_EQ(Fw::Message().get(), mm);
    lf::Time::timeScale(0.0f);
    const int before = mm->transform().childCount();  // the loading indicator lives here too
    mm->Msg("Not enough gold");
    ASSERT_EQ(mm->transform().childCount(), before + 1);
    lf::GameObject& toast = Toasted(before);
    auto& rt = static_cast<lf::RectTransform&>(toast.transform());
    lf::Text* text = toast.GetComponentInChildren<lf::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Not enough gold");
    EXPECT_EQ(text->fontSize(), 30);
    const float p = text->preferredWidth();
    // Below 640 the width is p + 20 without the 660 cap, and one line gives the height of 51
    // expected next.
    EXPECT_GT(p, 150.0f);
    EXPECT_LT(p, 640.0f);
    EXPECT_NEAR(rt.rect().width, p + 20.0f, 1e-3);
    EXPECT_NEAR(rt.rect().height, 51.0f, 1e-3);
    EXPECT_EQ(text->lines().size(), 1u);  // the sized toast holds the text on one line
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(0.0f));
    EXPECT_EQ(rt.localScale(), glm::vec3(0.0f));

    lf::Time::timeScale(1.0f);
    Step(0.25);
    EXPECT_NEAR(rt.localScale().x, 1.0f, 1e-4);
    // The rest of the lifetime passes at time scale 0, which a game-time timer would not survive:
    // 0.25 + 1.2 = 1.45 s is still short of 1.5, and another 0.1 makes 1.55.
    lf::Time::timeScale(0.0f);
    Step(1.2);
    EXPECT_TRUE(toast.activeSelf());
    Step(0.1);
    EXPECT_FALSE(toast.activeSelf());
    ASSERT_EQ(mm->msgPool.size(), 1u);
    EXPECT_EQ(mm->msgPool.front().get(), &toast);
}

TEST_F(Toast, ALongTextGetsSeveralLinesWithinTheWidestToast) {
    mm->Msg(std::string(120, 'W'));
    lf::GameObject& toast = Toasted(mm->transform().childCount() - 1);
    auto& rt = static_cast<lf::RectTransform&>(toast.transform());
    const float p = toast.GetComponentInChildren<lf::Text>()->preferredWidth();
    ASSERT_GT(p, 1300.0f);
    EXPECT_FLOAT_EQ(rt.rect().width, 660.0f);
    // The expected height comes from ToastSize, so the exact glyph widths do not matter. Above
    // 1300 it is at least three lines, since 1310 / 650 rounds up to 3.
    EXPECT_FLOAT_EQ(rt.rect().height, MessageManager::ToastSize(p, 30, 1.0f).y);
}

TEST_F(Toast, ShownToastsTakeNewInstancesAndIdleOnesAreReusedOldestFirst) {
    const int base = mm->transform().childCount();
    mm->Msg("one");
    Step(0.5);
    // The first toast is still showing at 0.5 s, so the pool is empty and a second instance has to
    // be made.
    mm->Msg("two");
    ASSERT_EQ(mm->transform().childCount(), base + 2);
    lf::GameObject& first = Toasted(base);
    lf::GameObject& second = Toasted(base + 1);
    auto& r1 = static_cast<lf::RectTransform&>(first.transform());
    auto& r2 = static_cast<lf::RectTransform&>(second.transform());
    EXPECT_EQ(r1.anchoredPosition(), r2.anchoredPosition());  // both at the same place
    Step(1.2);                                                // "one" has gone idle, "two" has 0.3 s left
    EXPECT_FALSE(first.activeSelf());
    EXPECT_TRUE(second.activeSelf());
    mm->Msg("three");
    EXPECT_EQ(mm->transform().childCount(), base + 2);  // no new instance
    EXPECT_TRUE(first.activeSelf());
    EXPECT_EQ(first.GetComponentInChildren<lf::Text>()->text(), "three");
    EXPECT_EQ(first.transform().GetSiblingIndex(), base);  // keeps its place, below "two"
    EXPECT_TRUE(mm->msgPool.empty());
    // "two" ends at 2.0 s and "three", begun at 1.7 s, at 3.2 s. By 3.7 s both are idle, with
    // "two" ahead in the pool.
    Step(2.0);
    EXPECT_EQ(mm->msgPool.size(), 2u);
    EXPECT_EQ(mm->msgPool.front().get(), &second);  // back in the order they went idle
}

TEST_F(Toast, TheLoadingIndicatorIsASpinnerSwitchedOnAndOff) {
    lf::GameObject* loading = mm->loading.get();
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->activeSelf());
    ASSERT_NE(loading->GetComponent<Spinner>(), nullptr);
    // Showing twice and then finding it off after the first hide proves that the calls are not
    // counted: one hide undoes any number of shows.
    for (int i = 0; i < 2; ++i) {
        mm->ShowLoading();
        EXPECT_TRUE(loading->activeSelf());
    }
    lf::Time::timeScale(0.0f);
    const float z0 = loading->transform().localEulerAngles().z;
    Step(0.1);
    EXPECT_GT(std::abs(loading->transform().localEulerAngles().z - z0), 10.0f);  // turns while paused
    for (int i = 0; i < 2; ++i) {
        mm->HideLoading();
        EXPECT_FALSE(loading->activeSelf());
    }
    // This clears the manager's reference but leaves the object alive, so the raw pointer taken
    // above can still be read.
    mm->loading.reset();
    mm->ShowLoading();  // without an indicator: nothing
    EXPECT_FALSE(loading->activeSelf());
}

}  // namespace
