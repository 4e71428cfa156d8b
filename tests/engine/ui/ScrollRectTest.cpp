#include <gtest/gtest.h>

#include <cmath>

#include "engine/time/Time.h"
#include "tests/engine/ui/ScrollFixture.h"
#include "tests/support/Harness.h"

namespace lf::test {
namespace {

constexpr glm::vec2 kCell4{270, 475};  // the middle of the second row's middle cell

class UIScrollRect : public ScrollFixture {};

TEST_F(UIScrollRect, DragMovesTheContentWithThePointerOneToOne) {
    struct Case {
        const char* pointer;
        int id;
    };
    for (const Case c : {Case{"mouse", EventSystem::kMousePointer}, Case{"finger", 2}}) {
        SCOPED_TRACE(c.pointer);
        ScrollTo(0);
        // Within the drag threshold (10 window pixels) nothing scrolls yet.
        PressAndMove(c.id, kCell4, {{270, 485}});
        EXPECT_EQ(scrolled(), 0.0f);
        EXPECT_FALSE(events->IsDragging(c.id));
        // Past it the drag starts where the pointer is, then follows it exactly: 40 window
        // pixels are 80 units at scale 0.5.
        Move(c.id, {270, 500});
        EXPECT_TRUE(events->IsDragging(c.id));
        EXPECT_EQ(scrolled(), 0.0f);
        const glm::vec4 before = WorldRect(Cell(4));
        for (float y : {540.0f, 520.0f, 560.0f}) {
            Move(c.id, {270, y});
            EXPECT_FLOAT_EQ(scrolled(), (y - 500.0f) * 2.0f);
            EXPECT_FLOAT_EQ(WorldRect(Cell(4)).y - before.y, y - 500.0f);
        }
        Release(c.id, {270, 560});
        EXPECT_FALSE(events->IsDragging(c.id));
        EXPECT_TRUE(clicks.empty());
        Frame(300);
    }
}

TEST_F(UIScrollRect, TapClicksAButtonAndADragAcrossItDoesNot) {
    // A tap, and a press that wobbles less than the threshold, click the cell.
    PressAndMove(EventSystem::kMousePointer, kCell4, {});
    Release(EventSystem::kMousePointer, kCell4);
    PressAndMove(EventSystem::kMousePointer, kCell4, {{276, 482}});
    EXPECT_TRUE(Cell(4).gameObject().GetComponent<Button>()->isPressed());
    Release(EventSystem::kMousePointer, {276, 482});
    EXPECT_EQ(clicks, (std::vector<int>{4, 4}));
    EXPECT_EQ(scrolled(), 0.0f);
    // Moved past it, the press scrolls: the button lets go at once and never clicks, even
    // when the pointer comes back over it.
    PressAndMove(EventSystem::kMousePointer, kCell4, {{270, 500}});
    EXPECT_FALSE(Cell(4).gameObject().GetComponent<Button>()->isPressed());
    input().MoveMouse(kCell4);
    Frame();
    Release(EventSystem::kMousePointer, kCell4);
    EXPECT_EQ(clicks, (std::vector<int>{4, 4}));
    Frame(60);
    // A flick that moves past the threshold and lifts in the same frame is a drag, not a tap.
    input().PressTouch(0, kCell4);
    Frame();
    input().MoveTouch(0, {270, 518});
    input().ReleaseTouch(0, {270, 518});
    Frame();
    EXPECT_EQ(clicks, (std::vector<int>{4, 4}));
    EXPECT_FALSE(Cell(4).gameObject().GetComponent<Button>()->isPressed());
}

TEST_F(UIScrollRect, ReleasedContentGlidesSlowsByTheRatePerSecondAndStops) {
    // Room to glide: thirty cells, ten rows, 2020 units of content.
    GameObject* cellPrefab = Resources::LoadPrefab("ui/ScrollCell");
    for (int i = 0; i < 20; ++i) Instantiate(*cellPrefab, content);
    Frame();
    ASSERT_FLOAT_EQ(content->rect().height, 2020.0f);
    // The game is paused: the UI still scrolls on real time.
    Time::timeScale(0.0f);
    std::vector<glm::vec2> path;
    for (int k = 1; k <= 12; ++k) path.push_back({270.0f, 400.0f + 12.0f + 4.0f * float(k)});
    PressAndMove(EventSystem::kMousePointer, {270, 400}, path);
    Release(EventSystem::kMousePointer, path.back());
    const float released = scrolled();
    const float v0 = scroll->velocity().y;
    // Four window pixels a frame are 480 units a second; the release speed follows the drag's.
    EXPECT_GT(v0, 300.0f);
    EXPECT_LT(v0, 480.0f);
    float last = released, lastStep = 1e9f;
    for (int f = 0; f < 60; ++f) {
        Frame();
        const float step = scrolled() - last;
        EXPECT_GT(step, 0.0f) << "frame " << f;
        EXPECT_LT(step, lastStep) << "frame " << f;
        last = scrolled(), lastStep = step;
    }
    // After one second the speed is the rate's share of it.
    EXPECT_NEAR(scroll->velocity().y, v0 * 0.135f, v0 * 0.01f);
    Frame(600);
    const float rest = scrolled();
    EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
    Frame(30);
    EXPECT_EQ(scrolled(), rest);
    // The glide is the sum of the shrinking steps: speed / ln(1 / rate), less what is cut at rest.
    EXPECT_NEAR(rest - released, v0 / std::log(1.0f / 0.135f), v0 * 0.02f);
    Time::timeScale(1.0f);
}

TEST_F(UIScrollRect, PastTheEndsElasticSpringsBackAndClampedHolds) {
    struct Case {
        const char* name;
        ScrollRect::MovementType type;
        float start;  // scroll position before the drag
        float drag;   // window pixels the pointer moves (up is positive)
        float end;    // the end it passes
    };
    const Case cases[] = {
        {"elastic top", ScrollRect::MovementType::Elastic, 0, -100, 0},
        {"elastic bottom", ScrollRect::MovementType::Elastic, 220, 100, 220},
        {"clamped top", ScrollRect::MovementType::Clamped, 0, -100, 0},
        {"clamped bottom", ScrollRect::MovementType::Clamped, 220, 100, 220},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->movementType(c.type);
        ScrollTo(c.start);
        const glm::vec2 from{270, 480};
        const float sign = c.drag > 0 ? 1.0f : -1.0f;
        PressAndMove(EventSystem::kMousePointer, from,
                     {from + glm::vec2(0, 15 * sign), from + glm::vec2(0, 15 * sign + c.drag)});
        // The finger rests before letting go: no flick outward.
        Frame(30);
        const float over = (scrolled() - c.end) * sign;
        if (c.type == ScrollRect::MovementType::Clamped) {
            EXPECT_EQ(scrolled(), c.end);
        } else {
            // Stretched past the end, by less than the pointer went (200 units).
            EXPECT_GT(over, 20.0f);
            EXPECT_LT(over, 150.0f);
        }
        Release(EventSystem::kMousePointer, from + glm::vec2(0, 15 * sign + c.drag));
        float previous = over;
        for (int f = 0; f < 60; ++f) {
            Frame();
            const float now = (scrolled() - c.end) * sign;
            EXPECT_GE(now, -1e-3f) << "overshot the end, frame " << f;
            EXPECT_LE(now, previous + 1e-3f) << "frame " << f;
            previous = now;
        }
        EXPECT_NEAR(scrolled(), c.end, 0.5f);
        Frame(60);
        EXPECT_NEAR(scrolled(), c.end, 0.01f);
    }
}

TEST_F(UIScrollRect, WheelScrollsTheViewUnderTheMouseAndStopsAtTheEnds) {
    input().MoveMouse({270, 480});
    Frame();
    // Toward the player (y < 0) shows what is further down: the content moves up 100 units.
    input().ScrollMouse({0, -1});
    Frame();
    EXPECT_FLOAT_EQ(scrolled(), 100.0f);
    input().ScrollMouse({0, -0.5f});
    input().ScrollMouse({0, -0.5f});
    Frame();
    EXPECT_FLOAT_EQ(scrolled(), 200.0f);
    input().ScrollMouse({0, -1});
    Frame();
    EXPECT_FLOAT_EQ(scrolled(), 220.0f);
    Frame(30);
    EXPECT_FLOAT_EQ(scrolled(), 220.0f);
    input().ScrollMouse({0, 3});
    Frame();
    EXPECT_FLOAT_EQ(scrolled(), 0.0f);
    // Sensitivity is units per notch; a wheel away from the view scrolls nothing.
    scroll->scrollSensitivity(30);
    input().ScrollMouse({0, -1});
    Frame();
    EXPECT_FLOAT_EQ(scrolled(), 30.0f);
    input().MoveMouse({50, 50});
    input().ScrollMouse({0, -1});
    Frame();
    EXPECT_FLOAT_EQ(scrolled(), 30.0f);
}

TEST_F(UIScrollRect, OnlyTheEnabledAxesMove) {
    // A vertical view ignores sideways drags; made horizontal only, it ignores vertical ones.
    PressAndMove(EventSystem::kMousePointer, kCell4, {{300, 500}, {340, 520}});
    EXPECT_FLOAT_EQ(scrolled(), 40.0f);
    EXPECT_EQ(content->anchoredPosition().x, 0.0f);
    Release(EventSystem::kMousePointer, {340, 520});
    Frame(300);
    scroll->vertical(false);
    scroll->horizontal(true);
    scroll->movementType(ScrollRect::MovementType::Unrestricted);
    ScrollTo(0);
    PressAndMove(EventSystem::kMousePointer, kCell4, {{300, 500}, {340, 520}});
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 80.0f);
    EXPECT_EQ(scrolled(), 0.0f);
    Release(EventSystem::kMousePointer, {340, 520});
}

}  // namespace
}  // namespace lf::test

namespace lf::test {
namespace {

// The sample scene of docs/ui.md, booted as the game boots a scene: its grid fills five rows
// of two, and a finger drags it.
TEST(UIScrollSample, SampleSceneLaysOutAndScrolls) {
    lftest::GameHarness::Options o;
    o.scene = "ScrollSample";
    lftest::GameHarness h(o);
    h.StepFrames(2);
    GameObject* view = GameObject::Find("Canvas/ScrollView");
    ASSERT_NE(view, nullptr);
    auto* scroll = view->GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    RectTransform& content = *scroll->content();
    EXPECT_FLOAT_EQ(content.rect().height, 60.0f + 5 * 300.0f + 4 * 40.0f);
    const float start = content.anchoredPosition().y;
    auto& in = h.engine().Module<InputModule>();
    in.PressTouch(0, {270, 500});
    h.StepFrames(1);
    for (float y : {520.0f, 540.0f, 560.0f}) {
        in.MoveTouch(0, {270, y});
        h.StepFrames(1);
    }
    EXPECT_FLOAT_EQ(content.anchoredPosition().y - start, 80.0f);  // 40 pixels at scale 0.5
    in.ReleaseTouch(0, {270, 560});
    h.StepSeconds(3);
    EXPECT_EQ(h.log().CountContaining("error"), 0);
}

}  // namespace
}  // namespace lf::test
