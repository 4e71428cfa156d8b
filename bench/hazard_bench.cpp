// Headless play of the barrel level: five barrels go off in a chain beside the character, against
// the same room with the barrels taken out, in the same run. Game seconds per real second.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/BenchSupport.h"
#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/time/Time.h"
#include "game/gameplay/ExplosiveBarrel.h"
#include "game/gameplay/LevelRoot.h"
#include "game/manager/GameManager.h"

namespace {

// Game seconds played after the level is in place: the chain and the bodies settling after it.
constexpr double kPlay = 5.0;

void Run(benchmark::State& state, bool barrels) {
    lf::Log::SetConsole(false);
    auto data = std::filesystem::temp_directory_path() / "limbfall-hazard-bench";
    double gameSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        lf::StaticResets::RunAll();
        lf::AppOptions o;
        o.headless = true;
        o.scene = "LevelTest";
        o.level = 1;
        o.seed = 1;
        o.dataDir = data.string();
        o.contentDir = LF_CONTENT_DIR;
        auto app = std::make_unique<lf::Application>(o);
        app->Boot();
        lf::Engine& e = app->engine();
        e.Advance(0.2);
        // The barrel level in place of the first one, loaded as the level container loads it.
        LevelRoot::I->levelPrefabList = {
            lf::Ref<lf::GameObject>(lf::Resources::LoadPrefab("Levels/Level25"))};
        lf::Task init = LevelRoot::I->Init();
        e.Advance(1.2);
        auto found = LevelRoot::I->content->gameObject().GetComponentsInChildren<ExplosiveBarrel>();
        if (found.size() != 5) state.SkipWithError("expected five barrels in level 25");
        if (!barrels)
            for (ExplosiveBarrel* b : found) lf::Object::DestroyImmediate(&b->gameObject());
        else
            found.front()->Ignite();
        const double start = lf::Time::timeAsDouble();
        state.ResumeTiming();
        e.Advance(kPlay);
        state.PauseTiming();
        gameSeconds += lf::Time::timeAsDouble() - start;
        if (barrels)
            for (ExplosiveBarrel* b :
                 LevelRoot::I->content->gameObject().GetComponentsInChildren<ExplosiveBarrel>())
                if (!b->exploded()) state.SkipWithError("a barrel of the chain did not go off");
        app.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_real_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

void BM_BarrelChain(benchmark::State& state) {
    Run(state, true);
}
void BM_PlainRoom(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_BarrelChain)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainRoom)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    return lfbench::RunWithRatios(
        argc, argv, {{"barrel chain against the plain room", "BM_BarrelChain", "BM_PlainRoom", 0.0}});
}
