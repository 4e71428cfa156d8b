// Loading and idling each shipped level headless (no window, no GL), in the start scene:
//
//   BM_Level/N    one iteration = the in-level view loads level N (LevelRoot::Init: the old level
//                 destroyed, the 0.1 s wait, the template instantiated), then 5 s of game time pass
//                 with nobody playing. Counters: load_frame_ms, the slowest frame of the load (the
//                 one that instantiates the template; the budget of a 60 FPS frame is 16.7 ms;
//                 less an idle frame it is the instantiation's cost), idle_frame_ms, and
//                 realtime_factor, game seconds per real second while the level idles.
//   BM_Level/0    the baseline: the same with no level template instantiated (an empty frame of
//                 the in-level view), so each level's frame reads as a ratio against it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Transform.h"
#include "game/gameplay/LevelRoot.h"
#include "game/manager/GameManager.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The start scene booted headless on a fresh data folder, with its first level loaded.
struct Game {
    std::filesystem::path data;
    std::unique_ptr<lf::Application> app;

    Game() {
        lf::Log::SetConsole(false);
        lf::StaticResets::RunAll();
        data = std::filesystem::temp_directory_path() / "limbfall-level-load-bench";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        lf::AppOptions o;
        o.headless = true;
        o.seed = 1;
        o.dataDir = data.string();
        o.contentDir = LF_CONTENT_DIR;
        app = std::make_unique<lf::Application>(o);
        app->Boot();
        for (int i = 0; i < 60; ++i) app->StepHeadless();
    }
    ~Game() {
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    static Game& Get() {
        static Game g;
        return g;
    }
};

void BM_Level(benchmark::State& state) {
    Game& g = Game::Get();
    LevelRoot& root = *LevelRoot::I;
    const int level = int(state.range(0));
    const auto templates = root.levelPrefabList;  // the baseline empties the list for a while
    double loadFrame = 0.0, idleReal = 0.0, idleGame = 0.0;
    for (auto _ : state) {
        if (level == 0)
            root.levelPrefabList = {};  // Init fails after the wait: nothing is loaded
        else
            GameManager::I->lv(level);
        lf::Task init = root.Init();
        // The wait passes; the frame that resumes Init instantiates the template.
        double slowest = 0.0;
        for (int i = 0; i < 12; ++i) {
            auto t0 = Clock::now();
            g.app->StepHeadless();
            slowest = std::max(slowest, Ms(Clock::now() - t0));
        }
        loadFrame = std::max(loadFrame, slowest);
        if (level > 0 && (!init.done() || init.failed())) state.SkipWithError("the level did not load");
        auto t0 = Clock::now();
        for (int i = 0; i < 300; ++i) g.app->StepHeadless();
        idleReal += std::chrono::duration<double>(Clock::now() - t0).count();
        idleGame += 5.0;
        root.levelPrefabList = templates;
    }
    state.counters["load_frame_ms"] = loadFrame;
    state.counters["idle_frame_ms"] = idleReal / (idleGame * 60.0) * 1e3;
    state.counters["realtime_factor"] = idleGame / idleReal;
}

}  // namespace

int main(int argc, char** argv) {
    Game::Get();
    const int count = int(LevelRoot::I->levelPrefabList.size());
    benchmark::RegisterBenchmark("BM_Level", BM_Level)
        ->DenseRange(0, count)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    return lfbench::RunWithRatios(argc, argv, {});
}
