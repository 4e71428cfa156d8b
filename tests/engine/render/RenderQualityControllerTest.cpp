// The adaptive quality controller fed synthetic frame times: a load model gives each frame's time
// from the step it is drawn at, so the tables below say how the controller moves through the
// ladder under loads that are light, heavy, changing, borderline and noisy.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/QualityController.h"
#include "engine/render/RenderQuality.h"

namespace lf {
namespace {

// Frame time in ms of frame `i` drawn at `step`.
using Load = std::function<double(int step, int i)>;

// Frame cost of each step at the load that makes the top step cost `top` ms, shaped like the
// HD set on the software GL (MSAA and resolution dominate).
double Cost(int step, double top) {
    static const double share[] = {1.0, 0.75, 0.62, 0.58, 0.38, 0.22};
    return top * share[step];
}

// A deterministic jitter in [-1, 1].
double Jitter(int i) {
    return std::sin(double(i) * 12.9898) * 0.5 + std::sin(double(i) * 78.233) * 0.5;
}

struct Case {
    const char* name;
    Load load;
    int frames;
    int finalStep;
    int minChanges, maxChanges;
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

struct Trace {
    std::vector<int> stepOfFrame;
    std::vector<QualityController::Change> changes;
};

Trace Drive(const Load& load, int frames) {
    QualityController controller(0, RenderQuality::StepCount() - 1);
    Trace run;
    int step = controller.step();
    for (int i = 0; i < frames; ++i) {
        run.stepOfFrame.push_back(step);
        step = controller.Feed(load(step, i));
    }
    run.changes = controller.changes();
    return run;
}

// Times the controller returned to a step it had left, then left it again the same way.
int Reversals(const std::vector<QualityController::Change>& changes) {
    int n = 0;
    for (size_t i = 2; i < changes.size(); ++i)
        if (changes[i].from == changes[i - 2].from && changes[i].to == changes[i - 2].to) ++n;
    return n;
}

class QualityControl : public ::testing::TestWithParam<Case> {};

TEST_P(QualityControl, StepsThroughTheLadderAsTheLoadAsks) {
    const Case& c = GetParam();
    Trace run = Drive(c.load, c.frames);
    EXPECT_EQ(run.stepOfFrame.back(), c.finalStep);
    EXPECT_GE(int(run.changes.size()), c.minChanges);
    EXPECT_LE(int(run.changes.size()), c.maxChanges);
    for (auto& ch : run.changes) EXPECT_EQ(std::abs(ch.to - ch.from), 1) << "one step at a time";
    EXPECT_LE(Reversals(run.changes), 1) << "the controller oscillates";
}

const int kLowest = RenderQuality::StepCount() - 1;

INSTANTIATE_TEST_SUITE_P(
    Loads, QualityControl,
    ::testing::Values(
        Case{"LightLoadStaysHigh", [](int s, int) { return Cost(s, 12.0); }, 3000, 0, 0, 0},
        Case{"HeavyLoadStepsToTheBottom", [](int s, int) { return Cost(s, 60.0); }, 3000, kLowest, kLowest,
             kLowest},
        // 40 ms at the top: 0.38 * 40 = 15.2 fits, 0.58 * 40 = 23.2 does not.
        Case{"StopsAtTheFirstStepThatFits", [](int s, int) { return Cost(s, 40.0); }, 3000, 4, 4, 4},
        // Just over the budget at the top, just under one step down: down once, never back up.
        Case{"BorderlineLoadStepsOnceAndHolds", [](int s, int) { return Cost(s, 17.5); }, 20000, 1, 1, 1},
        Case{"NoisyBorderlineLoadHolds", [](int s, int i) { return Cost(s, 17.5) + 2.0 * Jitter(i); }, 20000,
             1, 1, 3},
        // A busy machine for ten seconds, then an idle one: down, then all the way back.
        Case{"LoadDropsAndQualityReturns", [](int s, int i) { return Cost(s, i < 600 ? 40.0 : 10.0); }, 3000,
             0, 8, 8},
        // A hitch every 40 frames (level loads, a shader compile) is not a slow machine.
        Case{"SpikesAloneNeverStepDown", [](int s, int i) { return i % 40 == 0 ? 120.0 : Cost(s, 12.0); },
             3000, 0, 0, 0},
        // Half the frames miss: not most of them.
        Case{"HalfTheFramesMissingHolds", [](int s, int i) { return i % 2 ? Cost(s, 17.5) : Cost(s, 15.0); },
             3000, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QualityControl, AStepThatMissesAgainAfterAStepUpWaitsLongerEachTime) {
    // The load that made the top step miss comes back every time quality returns to it: each
    // try at the top comes later than the one before.
    QualityController controller(0, kLowest);
    int step = 0, sinceChange = 0;
    std::vector<int64_t> upAt;
    for (int i = 0; i < 30000; ++i) {
        // The top step misses badly; step 1 is dear for the first window judged after each
        // arrival (so the measured ratio under-predicts the top), then cheap.
        double t = step == 0 ? 30.0 : (sinceChange < 40 ? 16.0 : 5.0);
        int next = controller.Feed(t);
        sinceChange = next == step ? sinceChange + 1 : 0;
        step = next;
    }
    for (auto& c : controller.changes())
        if (c.to < c.from) upAt.push_back(c.frame);
    ASSERT_GE(upAt.size(), 2u);
    for (size_t k = 2; k < upAt.size(); ++k)
        EXPECT_GT(upAt[k] - upAt[k - 1], upAt[k - 1] - upAt[k - 2]) << "try " << k;
    EXPECT_LE(upAt.size(), 8u);
}

TEST(QualityControl, ASlowMachineReachesTheBottomWithoutWaitingOutWholeWindows) {
    // Every frame misses: each window's verdict is certain after 16 of its 30 frames.
    QualityController controller(0, kLowest);
    const auto& s = controller.settings();
    const int perStep = s.settleFrames + int(s.missFraction * s.window) + 1;
    int frames = 0;
    while (controller.step() < kLowest && frames < 10000) {
        controller.Feed(40.0);
        ++frames;
    }
    EXPECT_EQ(controller.step(), kLowest);
    EXPECT_LE(frames, kLowest * perStep);
}

struct PresetCase {
    const char* name;
    int step;
    int msaa;
    float scale;
};

TEST(QualityControl, PresetsNameFixedSteps) {
    const PresetCase cases[] = {{"high", 0, 4, 1.0f}, {"medium", 2, 0, 1.0f}, {"low", kLowest, 0, 0.5f}};
    for (auto& c : cases) {
        ASSERT_EQ(RenderQuality::PresetStep(c.name), c.step) << c.name;
        EXPECT_EQ(RenderQuality::Step(c.step).msaaSamples, c.msaa) << c.name;
        EXPECT_EQ(RenderQuality::Step(c.step).renderScale, c.scale) << c.name;
    }
    EXPECT_FALSE(RenderQuality::PresetStep("auto"));
    // Each step is no dearer than the one above it.
    for (int s = 1; s < RenderQuality::StepCount(); ++s) {
        const QualityStep &a = RenderQuality::Step(s - 1), &b = RenderQuality::Step(s);
        EXPECT_LE(b.msaaSamples, a.msaaSamples);
        EXPECT_LE(b.shadowMapSize, a.shadowMapSize);
        EXPECT_LE(b.renderScale, a.renderScale);
    }
}

}  // namespace
}  // namespace lf
