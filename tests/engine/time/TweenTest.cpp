// Tweens on game time: easing, sequences with intervals and callbacks, and silent ends when the
// target dies.
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace {

class Tweening : public ::testing::Test {
protected:
    lf::Engine engine;
};

TEST_F(Tweening, MoveReachesTargetWithEaseOutAndCompletesOnce) {
    auto& go = engine.scene().CreateGameObject("A");
    int completed = 0;
    // No ease is set, so the value checked half way also pins OutQuad as the default.
    lf::Tweens::LocalMoveX(go.transform(), 10.0f, 1.0f).OnComplete([&] { ++completed; });
    engine.Advance(0.5);
    float mid = go.transform().localPosition().x;
    EXPECT_NEAR(mid, 10.0f * (1.0f - 0.25f), 0.3f);  // OutQuad at t = 0.5 is 0.75
    engine.Advance(0.6);
    EXPECT_FLOAT_EQ(go.transform().localPosition().x, 10.0f);
    // Runs on for a second after the end, so a completion reported again in later frames would be
    // counted.
    engine.Advance(1.0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST_F(Tweening, DestroyedTargetEndsTheTweenSilently) {
    auto& go = engine.scene().CreateGameObject("A");
    int completed = 0;
    // The handle is kept to ask about the tween after it has ended; active() must still answer
    // once the target is gone.
    auto h = lf::Tweens::Scale(go.transform(), glm::vec3(2.0f), 1.0f).OnComplete([&] { ++completed; });
    engine.Advance(0.3);
    lf::Object::Destroy(&go);
    // Reaches 1.3 s in total, past the tween's own 1 s end, so a tween that outlived its target
    // would have completed by now.
    engine.Advance(1.0);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(h.active());
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST_F(Tweening, GameTimeTweensWaitAtTimeScaleZeroUnscaledOnesRun) {
    auto& a = engine.scene().CreateGameObject("A");
    auto& b = engine.scene().CreateGameObject("B");
    lf::Tweens::LocalMoveX(a.transform(), 1.0f, 0.2f);
    lf::Tweens::LocalMoveX(b.transform(), 1.0f, 0.2f).SetUnscaled();
    // Set after both tweens exist, so it has to act on running ones. The 0.5 s that follow exceed
    // the 0.2 s duration, which lets the unscaled move finish while the other has not left its
    // start.
    lf::Time::timeScale(0.0f);
    engine.Advance(0.5);
    EXPECT_FLOAT_EQ(a.transform().localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(b.transform().localPosition().x, 1.0f);
}

TEST_F(Tweening, SequencePlaysInOrderWithIntervalsAndCallbacks) {
    auto& go = engine.scene().CreateGameObject("A");
    std::vector<std::string> log;
    lf::Sequence seq;
    // Timeline: the move takes 0 to 0.2 s, the interval lasts until 0.5 s, the callback runs
    // there, and the scale takes 0.5 to 0.7 s. The checks fall at 0.25, 0.55 and 0.85 s, between
    // these events.
    seq.Append(lf::Tweens::LocalMoveX(go.transform(), 1.0f, 0.2f).OnComplete([&] { log.push_back("moved"); }))
        .AppendInterval(0.3f)
        .AppendCallback([&] { log.push_back("callback"); })
        .Append(lf::Tweens::Scale(go.transform(), glm::vec3(3.0f), 0.2f));
    // Set on the handle of the sequence, not on a step, so "done" has to wait for the final scale
    // to finish.
    seq.handle().OnComplete([&] { log.push_back("done"); });
    engine.Advance(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"moved"}));
    // The move and the scale share a transform, so an unchanged scale shows that the later step
    // has not started early.
    EXPECT_FLOAT_EQ(go.transform().localScale().x, 1.0f);
    engine.Advance(0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"moved", "callback"}));
    engine.Advance(0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"moved", "callback", "done"}));
    EXPECT_FLOAT_EQ(go.transform().localScale().x, 3.0f);
}

}  // namespace
