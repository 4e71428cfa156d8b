// The kill cam's costs on level 1 of the whole game, each against a baseline of the same run:
//
//   BM_Record          headless frames with the pose recorder on against the same frames with it
//                      off, timed in alternating blocks; record_share is the recorder's share of
//                      the headless frame (goal <= 2 %), also from the cost of one Record() call
//                      times the fixed steps per frame (direct_share)
//   BM_Replay/<set>    (hd_msaa, hd, pixel) offscreen frames at 540 x 960 of the level-end view with the
//   replay showing
//                      (its camera orbiting the killed body) against the level-end view alone:
//                      fps (goal >= 60) and the ratio
//   BM_GifEncode/<set> CPU seconds to encode the 3 s replay GIF at 270 x 480 (45 frames) from
//                      frames drawn by the kill cam (goal < 1 s)
//
// LP_NUM_THREADS (llvmpipe's raster threads) is fixed to the machine's cores unless set.
// With LF_REPLAY_SHOTS=DIR it first writes DIR/replay-<set>.png (the window with the replay's
// panel just after the bot's kill on level 1) and DIR/replay-end-<set>.png (the level-end view
// before it), and the GIF benchmarks copy their GIF there.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/GlBench.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GifWriter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneCapture.h"
#include "engine/time/Time.h"
#include "game/fw/ViewManager.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/KillCam.h"
#include "game/gameplay/LevelRoot.h"
#include "game/gameplay/PoseRecorder.h"
#include "game/ui/ReplayView.h"

namespace {

using namespace lf;

constexpr int kWidth = 540, kHeight = 960;

Window& TheWindow() {
    static Window window;
    if (!window.isOpen()) lfbench::OpenOffscreen(window, kWidth, kHeight);
    return window;
}

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The whole game on a fresh data folder, level 1 loaded; with `render` an offscreen renderer.
struct Game {
    std::unique_ptr<Application> app;
    std::unique_ptr<FrameRenderer> renderer;

    Game(bool render, bool pixel, bool bot = false) {
        if (render) TheWindow();
        Log::SetConsole(false);
        StaticResets::RunAll();
        auto data = std::filesystem::temp_directory_path() / "limbfall-replay-bench";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        std::ofstream(data / "sdk.json") << R"({"loadDelay": 0.1, "adLength": 60,
            "remoteConfig": {"enable_complete_dialog": true}, "onlineParameters": {"enable_complete_dialog": true}})";
        AppOptions o;
        o.headless = true;  // the bench drives frames (and renders them) itself
        o.style = pixel ? "pixel" : "hd";
        o.seed = 1;
        o.bot = bot;
        o.dataDir = data.string();
        o.contentDir = LF_CONTENT_DIR;
        app = std::make_unique<Application>(o);
        app->Boot();
        if (render) {
            app->engine().headless(false);
            renderer = std::make_unique<FrameRenderer>();
            RenderSettings::msaa(!pixel);
            SceneCapture::Bind(renderer.get(), {kWidth, kHeight});
        }
        Steps(90);
        if (!LevelRoot::I || !PoseRecorder::I || !KillCam::I) throw std::runtime_error("no level was loaded");
    }
    ~Game() { SceneCapture::Bind(nullptr, {}); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) app->engine().Frame(1.0 / 60.0);
    }
    void Frame() {
        app->engine().Frame(1.0 / 60.0);
        if (renderer) renderer->Render(app->engine().scene(), {kWidth, kHeight});
    }
    Human& Character() { return *LevelRoot::I->content->gameObject().GetComponentInChildren<Human>(); }
    /// Kills the character past its protection and waits for the level-end view.
    void KillAndEnd() {
        Steps(30);
        Human& h = Character();
        h.isProtect = false;
        h.Death();
        // The win test runs 2 s of game time after the death, and the level-complete slow motion
        // stretches those over more real frames.
        auto open = [] { return ViewManager::I && ViewManager::I->curName() == "EndView(Clone)"; };
        for (int i = 0; i < 600 && !open(); ++i) Steps(1);
        if (!open()) throw std::runtime_error("the level-end view did not open");
    }
    ReplayView& Replay() {
        ReplayView* r = app->engine().scene().FindObjectOfType<ReplayView>(true);
        if (!r) throw std::runtime_error("no replay panel");
        return *r;
    }
};

void BM_Record(benchmark::State& state) {
    Game game(false, false);
    PoseRecorder& rec = *PoseRecorder::I;
    // The character stands and its posing forces work: the physics is awake every step.
    constexpr int kBlock = 60;
    using Clock = std::chrono::steady_clock;
    double off = 0.0, on = 0.0, frames = 0.0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        rec.enabled(false);
        game.Steps(kBlock);
        auto t1 = Clock::now();
        rec.enabled(true);
        game.Steps(kBlock);
        auto t2 = Clock::now();
        off += std::chrono::duration<double>(t1 - t0).count();
        const double b = std::chrono::duration<double>(t2 - t1).count();
        on += b;
        frames += kBlock;
        state.SetIterationTime(b);
        LevelRoot::I->Init();  // a fresh level now and then, so the character keeps moving
        game.Steps(20);
    }
    // One Record() directly, repeated.
    constexpr int kCalls = 20000;
    auto t0 = Clock::now();
    for (int i = 0; i < kCalls; ++i) rec.Record();
    const double record = std::chrono::duration<double>(Clock::now() - t0).count() / kCalls;
    const double frame = off / frames;
    state.counters["frame_us"] = frame * 1e6;
    state.counters["record_us"] = record * 1e6;
    state.counters["record_share"] = (on - off) / off;
    // 50 fixed steps a second at 60 frames a second.
    state.counters["direct_share"] = record * (50.0 / 60.0) / frame;
    state.counters["tracks"] = double(rec.tracks().size());
}
BENCHMARK(BM_Record)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The bot plays level 1; the replay opens with the level-end view and is shown just after the hit.
void WriteShot(const std::filesystem::path& dir, bool pixel) {
    Game game(true, pixel, true);
    for (int i = 0; i < 60 * 30 && !(ViewManager::I && ViewManager::I->curName() == "EndView(Clone)"); ++i)
        game.Frame();
    for (int i = 0; i < 24; ++i) game.Frame();  // the view has slid in; the bot waits 0.5 s to tap
    std::string error;
    const std::string set = pixel ? "pixel" : "hd";
    if (!WritePng((dir / ("replay-end-" + set + ".png")).string(), kWidth, kHeight,
                  game.renderer->ReadPixels({kWidth, kHeight}), error))
        throw std::runtime_error(error);
    ReplayView& replay = game.Replay();
    if (!replay.Open()) throw std::runtime_error("the bot's kill was not recorded");
    const auto clips = KillCam::I->Clips();
    KillCam::I->time(double(clips[0].hit - clips[0].first) * Time::fixedDeltaTime() + 0.25);
    for (int i = 0; i < 3; ++i) game.Frame();
    const auto file = dir / ("replay-" + set + ".png");
    if (!WritePng(file.string(), kWidth, kHeight, game.renderer->ReadPixels({kWidth, kHeight}), error))
        throw std::runtime_error(error);
    replay.Close();
}

void BM_Replay(benchmark::State& state, bool pixel, bool msaa) {
    Game game(true, pixel);
    RenderSettings::msaa(msaa);
    game.KillAndEnd();
    ReplayView& replay = game.Replay();
    for (int i = 0; i < 5; ++i) game.Frame();
    glFinish();
    constexpr int kBlock = 8;
    lfbench::BlockTimes t = lfbench::TimeAlternating(
        state, kBlock,
        [&] {
            replay.Close();
            for (int i = 0; i < kBlock; ++i) game.Frame();  // the level-end view alone
        },
        [&] {
            if (!replay.isOpen() && !replay.Open()) throw std::runtime_error("no replay to show");
            for (int i = 0; i < kBlock; ++i) game.Frame();
        });
    state.counters["fps"] = t.frames / t.b;
    state.counters["end_view_fps"] = t.frames / t.a;
    state.counters["replay_over_end_view"] = t.b / t.a;
    replay.Close();
}
BENCHMARK_CAPTURE(BM_Replay, hd_msaa, false, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);
BENCHMARK_CAPTURE(BM_Replay, hd, false, false)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK_CAPTURE(BM_Replay, pixel, true, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

void BM_GifEncode(benchmark::State& state, bool pixel) {
    Game game(true, pixel);
    game.KillAndEnd();
    std::unique_ptr<GifWriter> gif = KillCam::I->Render(true);
    if (!gif) throw std::runtime_error("the kill cam drew nothing");
    const auto file = std::filesystem::temp_directory_path() / "limbfall-replay-bench.gif";
    double cpu = 0.0;
    for (auto _ : state) {
        const double c0 = CpuSeconds();
        std::string error;
        if (!gif->Write(file.string(), error)) throw std::runtime_error(error);
        const double c = CpuSeconds() - c0;
        cpu += c;
        state.SetIterationTime(c);
    }
    state.counters["frames"] = gif->frameCount();
    state.counters["cpu_s"] = cpu / double(state.iterations());
    state.counters["bytes"] = double(std::filesystem::file_size(file));
    state.SetLabel(std::to_string(gif->width()) + " x " + std::to_string(gif->height()));
    if (const char* dir = std::getenv("LF_REPLAY_SHOTS")) {
        const auto copy =
            std::filesystem::path(dir) / (std::string("replay-") + (pixel ? "pixel" : "hd") + ".gif");
        std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
    }
}
BENCHMARK_CAPTURE(BM_GifEncode, hd, false)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_GifEncode, pixel, true)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    lfbench::FixRasterThreads();
    if (const char* dir = std::getenv("LF_REPLAY_SHOTS")) {
        WriteShot(dir, false);
        WriteShot(dir, true);
    }
    return lfbench::RunWithRatios(argc, argv, {});
}
