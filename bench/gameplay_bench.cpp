// Headless play of each level with a scripted drag (lift the character, slam it onto the
// level's hazard, let the win play out): game seconds simulated per real second.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/BenchSupport.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/LevelRoot.h"
#include "tests/support/DragBot.h"

namespace {

// One scripted drag: lift to high, then swing to low, or let go at high when drop is set.
struct Script {
    int level;
    glm::vec3 high, low;
    bool drop;
};
// Looked up by level number minus one, so the rows must stay in level order. The third never reads
// its low point because it drops.
const Script kScripts[] = {
    {1, {0.65f, 2.5f, 0.0f}, {0.65f, 0.2f, 0.0f}, false},
    {2, {-0.75f, 1.6f, 0.0f}, {0.75f, 1.75f, 0.0f}, false},
    {3, {0.7f, 1.2f, 0.0f}, {}, true},
};

void BM_PlayLevel(benchmark::State& state) {
    const Script& s = kScripts[state.range(0) - 1];
    lf::Log::SetConsole(false);
    auto data = std::filesystem::temp_directory_path() / "limbfall-gameplay-bench";
    double gameSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration boots a new application in the same process, so static state left by the
        // previous one is reset first.
        lf::StaticResets::RunAll();
        lf::AppOptions o;
        o.headless = true;
        o.scene = "LevelTest";
        o.level = s.level;
        o.seed = 1;
        o.dataDir = data.string();
        o.contentDir = LF_CONTENT_DIR;
        auto app = std::make_unique<lf::Application>(o);
        app->Boot();
        // Boot and teardown stay outside the timing; only play is measured.
        state.ResumeTiming();
        lf::Engine& e = app->engine();
        e.Advance(1.3);
        // The level must be in place by now, as these lookups are not checked for null.
        Human* human = LevelRoot::I->content->gameObject().GetComponentInChildren<Human>();
        lftest::DragBot bot(e, *LevelRoot::I->camera);
        bot.Press(human->transform().Find("Model/Bip001 Pelvis/Bip001 Spine/Bip001 Head")->position());
        bot.MoveOver(s.high, 40);
        bot.Hold(30);
        if (!s.drop) {
            // 3 against the 40 of the lift makes this the fast slam.
            bot.MoveOver(s.low, 3);
            bot.Hold(6);
        }
        bot.Release();
        e.Advance(4.0);
        if (human->status) state.SkipWithError("the scripted drag did not win the level");
        gameSeconds += lf::Time::timeAsDouble();
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
    // The rate divides the summed game time by the measured time: 12 game seconds in 0.5 s give
    // 24.
    state.counters["game_s_per_real_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
// The range must match the rows of kScripts.
BENCHMARK(BM_PlayLevel)->DenseRange(1, 3)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    return lfbench::RunWithRatios(argc, argv, {});
}
