// Tween options and the remaining tween kinds: easing, delays, joined sequence steps, a local
// move in three axes and a colour.
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace lf::test {
namespace {

class TweenOptions : public ::testing::Test {
protected:
    Transform& Make(const char* name) { return engine.scene().CreateGameObject(name).transform(); }
    Engine engine;
};

TEST_F(TweenOptions, EaseShapesTheMiddleAndEveryEaseEndsOnTheTarget) {
    struct Case {
        Ease ease;
        float atHalf;  // progress half way through
    };
    // Progress at t = 0.5 follows from each curve: InQuad is 0.5² = 0.25, OutQuad is 1 - 0.5² =
    // 0.75 and OutCubic is 1 - 0.5³ = 0.875. InOutQuad is symmetric, so it passes through 0.5 like
    // Linear.
    const Case cases[] = {{Ease::Linear, 0.5f},
                          {Ease::InQuad, 0.25f},
                          {Ease::OutQuad, 0.75f},
                          {Ease::InOutQuad, 0.5f},
                          {Ease::OutCubic, 0.875f}};
    for (const Case& c : cases) {
        // A new object for each case, so no move starts from the place where the last one ended.
        Transform& t = Make("T");
        Tweens::LocalMove(t, {2.0f, -4.0f, 8.0f}, 1.2f).SetEase(c.ease);
        engine.Advance(0.6);
        SCOPED_TRACE(int(c.ease));
        // With InQuad, for example, z should be 8 * 0.25 = 2, give or take 0.24.
        EXPECT_NEAR(t.localPosition().z, 8.0f * c.atHalf, 8.0f * 0.03f);
        EXPECT_NEAR(t.localPosition().x / 2.0f, t.localPosition().y / -4.0f,
                    1e-5f);  // one curve for all axes
        engine.Advance(0.7);
        // At 1.3 s the 1.2 s move is over. The comparison is exact, so the last step has to write
        // the target itself and not a value close to it.
        EXPECT_EQ(t.localPosition(), glm::vec3(2.0f, -4.0f, 8.0f));
    }
}

TEST_F(TweenOptions, DelayHoldsTheStartThenTheFullDurationPlays) {
    Transform& t = Make("T");
    int completed = 0;
    // The move runs from 1.0 s to 1.5 s. If the delay were taken out of the duration instead, x
    // would already be 1 at the 1.25 s check.
    Tweens::LocalMoveX(t, 1.0f, 0.5f).SetDelay(1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    engine.Advance(0.95);
    EXPECT_EQ(t.localPosition().x, 0.0f);
    engine.Advance(0.3);  // 0.25 s into the move
    EXPECT_NEAR(t.localPosition().x, 0.5f, 0.05f);
    engine.Advance(0.3);
    EXPECT_EQ(t.localPosition().x, 1.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenOptions, JoinedStepsPlayTogetherAndTheNextStepWaitsForBoth) {
    Transform& a = Make("A");
    Transform& b = Make("B");
    std::vector<std::string> log;
    Sequence seq;
    seq.Append(Tweens::LocalMoveX(a, 1.0f, 0.5f).OnComplete([&] { log.push_back("a"); }))
        .Join(Tweens::Scale(b, glm::vec3(2.0f), 0.5f).OnComplete([&] { log.push_back("b"); }))
        .AppendCallback([&] { log.push_back("after"); });
    // Half way through both 0.5 s tweens: had the scale been queued after the move, b would still
    // be at 1.
    engine.Advance(0.25);
    EXPECT_GT(a.localPosition().x, 0.0f);
    EXPECT_GT(b.localScale().x, 1.0f);  // started with a, not after it
    EXPECT_TRUE(log.empty());
    engine.Advance(0.35);
    // Asserted because back() on an empty vector is undefined. Only the last entry is compared,
    // which leaves the order of "a" and "b" open.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log.back(), "after");
}

TEST_F(TweenOptions, ColorToReachesItsTargetAndStopsWithItsObject) {
    GameObject& holder = engine.scene().CreateGameObject("Holder");
    Color color = Color::White();
    Tweens::ColorTo(
        holder, [&] { return color; }, [&](Color c) { color = c; }, Color(1.0f, 0.0f, 0.0f, 0.5f), 0.5f)
        .SetEase(Ease::Linear);
    engine.Advance(0.25);
    // Half way from white, green has gone from 1 to 0.5 and alpha from 1 to 0.75, so alpha is
    // tweened along with the colour channels.
    EXPECT_NEAR(color.g, 0.5f, 0.05f);
    EXPECT_NEAR(color.a, 0.75f, 0.05f);
    engine.Advance(0.3);
    EXPECT_EQ(color, Color(1.0f, 0.0f, 0.0f, 0.5f));

    GameObject& doomed = engine.scene().CreateGameObject("Doomed");
    Color other = Color::Black();
    // The colour lives in a local and is reached only through the two callbacks, so it can still
    // be read once the object is gone.
    Tweens::ColorTo(
        doomed, [&] { return other; }, [&](Color c) { other = c; }, Color::White(), 1.0f);
    engine.Advance(0.2);
    Object::Destroy(&doomed);
    // Gives the destruction a frame to take effect before the value is recorded. The tween is then
    // about 0.2 s into its 1 s, and the extra second below would carry a surviving tween on to
    // white.
    engine.Frame(1.0 / 60.0);
    const Color atDeath = other;
    engine.Advance(1.0);
    EXPECT_EQ(other, atDeath);
}

}  // namespace
}  // namespace lf::test
