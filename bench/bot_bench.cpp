// The bot playing the whole game headless (no window, no GL), each game from a fresh data folder:
//
//   BM_BotGame        one iteration = one game: boot, then the bot wins every shipped level once
//                     (games/s, levels/s, the game time it took, real-time factor)
//   BM_Frame/plain    one headless frame of the start scene with nobody playing (the baseline)
//   BM_Frame/bot      one headless frame with the bot playing (real-time factor: 1/60 s of game
//                     time per frame over the frame's real time; the goal is at least 100)
//
// then the ratio of the bot's frame to the plain one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/time/Time.h"
#include "game/gameplay/LevelRoot.h"
#include "game/tool/Bot.h"

namespace {

// The start scene booted headless on a fresh data folder, with or without the bot.
struct Game {
    std::filesystem::path data;
    std::unique_ptr<lf::Application> app;

    Game(bool bot, uint64_t seed, int levels) {
        lf::Log::SetConsole(false);
        lf::StaticResets::RunAll();
        data = std::filesystem::temp_directory_path() / ("limbfall-bot-bench-" + std::to_string(seed));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        lf::AppOptions o;
        o.headless = true;
        o.seed = seed;
        o.dataDir = data.string();
        o.contentDir = LF_CONTENT_DIR;
        o.bot = bot;
        o.botLevels = levels;
        app = std::make_unique<lf::Application>(o);
        app->Boot();
    }
    ~Game() {
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    bool Step() {
        app->StepHeadless();
        return !app->engine().quitRequested();
    }
};

int ShippedLevels() {
    Game g(false, 1, 0);
    return LevelRoot::I ? int(LevelRoot::I->levelPrefabList.size()) : 3;
}

void BM_BotGame(benchmark::State& state) {
    const int levels = ShippedLevels();
    uint64_t seed = 1;
    double gameSeconds = 0.0, realSeconds = 0.0;
    int games = 0, won = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<Game>(true, seed++, levels);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        while (g->Step() && frames < levels * 90 * 60) ++frames;
        realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += frames / 60.0;
        Bot* bot = g->app->engine().FindModule<Bot>();
        won += bot ? bot->report().levelsWon() : 0;
        ++games;
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    state.counters["games_per_s"] = benchmark::Counter(double(games) / realSeconds);
    state.counters["levels_per_s"] = benchmark::Counter(double(won) / realSeconds);
    state.counters["won_of_played"] = benchmark::Counter(double(won) / double(games * levels));
    state.counters["game_s_per_game"] = benchmark::Counter(gameSeconds / double(games));
    state.counters["realtime_factor"] = benchmark::Counter(gameSeconds / realSeconds);
}
BENCHMARK(BM_BotGame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void Frames(benchmark::State& state, bool bot) {
    auto g = std::make_unique<Game>(bot, 11, 0);
    for (int i = 0; i < 120; ++i) g->Step();  // past the loading view
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) g->Step();
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["realtime_factor"] = benchmark::Counter(double(state.iterations()) / 60.0 / real);
}
void BM_FramePlain(benchmark::State& state) {
    Frames(state, false);
}
void BM_FrameBot(benchmark::State& state) {
    Frames(state, true);
}
BENCHMARK(BM_FramePlain)
    ->Name("BM_Frame/plain")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(6000)
    ->UseRealTime();
BENCHMARK(BM_FrameBot)->Name("BM_Frame/bot")->Unit(benchmark::kMicrosecond)->Iterations(6000)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return lfbench::RunWithRatios(argc, argv,
                                  {{"bot frame over plain frame", "BM_Frame/bot", "BM_Frame/plain", 0.0}});
}
