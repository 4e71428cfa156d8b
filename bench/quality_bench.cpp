// Frame rate of a level of the HD set at each step of the quality ladder, offscreen at 540 x 960
// on the software GL, against the high step in the same run: each iteration draws a block of 8
// frames at the high step and a block at the measured step, so the ratio compares frames
// measured moments apart on a shared machine. LP_NUM_THREADS is fixed to the cores unless set.
//
//   quality_bench [--level N] [benchmark flags]   BM_Step/<step>: fps and the high / step frame ratio
//   quality_bench --shots DIR [--level N]         DIR/quality-<step>.png: the level (with its UI) at
//                                                 each step, after 90 frames
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "bench/GlBench.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
int g_level = 1;

// An offscreen window, the game booted at the level (rendering, virtual clock) and a renderer.
struct Stage {
    lf::Window window;
    std::filesystem::path data;
    std::unique_ptr<lf::Application> app;
    std::unique_ptr<lf::FrameRenderer> renderer;

    Stage() {
        lf::Log::SetConsole(false);
        lfbench::OpenOffscreen(window, kWidth, kHeight);
        data =
            std::filesystem::temp_directory_path() / ("limbfall-quality-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(data);
        lf::AppOptions o;
        o.headless = false;
        o.seed = 1;
        o.level = g_level;
        o.style = "hd";
        o.dataDir = data.string();
        o.contentDir = LF_CONTENT_DIR;
        app = std::make_unique<lf::Application>(o);
        app->Boot();
        renderer = std::make_unique<lf::FrameRenderer>();
        for (int i = 0; i < 90; ++i) Frame();  // the level has loaded and settled
    }
    ~Stage() {
        renderer.reset();
        app.reset();
        window.Close();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    void Frame() {
        app->StepHeadless();
        renderer->Render(app->engine().scene(), {kWidth, kHeight});
    }
    static Stage& Get() {
        static Stage s;
        return s;
    }
};

void Frames(int step, int n) {
    lf::RenderQuality::current(step);
    for (int i = 0; i < n; ++i) Stage::Get().Frame();
}

void BM_Step(benchmark::State& state) {
    const int step = int(state.range(0));
    Stage& s = Stage::Get();
    Frames(step, 4);  // targets of this step exist, its shaders are generated
    glFinish();
    constexpr int kBlock = 8;
    lfbench::BlockTimes t = lfbench::TimeAlternating(
        state, kBlock, [&] { Frames(0, kBlock); }, [&] { Frames(step, kBlock); });
    state.SetLabel(lf::RenderQuality::Step(step).name);
    state.counters["fps"] = t.frames / t.b;
    state.counters["high_fps"] = t.frames / t.a;
    state.counters["speedup"] = t.a / t.b;  // high step's frame time over this step's
    state.counters["draw_calls"] = s.renderer->stats().drawCalls;
}
BENCHMARK(BM_Step)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseManualTime();

int Shots(const std::string& dir) {
    std::filesystem::create_directories(dir);
    Stage& s = Stage::Get();
    for (int step = 0; step < lf::RenderQuality::StepCount(); ++step) {
        Frames(step, 2);
        auto pixels = s.renderer->ReadPixels({kWidth, kHeight});
        const std::string file = dir + "/quality-" + lf::RenderQuality::Step(step).name + ".png";
        std::string error;
        if (!lf::WritePng(file, kWidth, kHeight, pixels, error)) {
            std::cerr << "quality_bench: " << error << "\n";
            return 1;
        }
        std::cout << file << "\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    lfbench::FixRasterThreads();
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // the level's sounds need no device here
    std::string shots;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--level") == 0) g_level = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--shots") == 0) shots = argv[i + 1];
    }
    if (!shots.empty()) return Shots(shots);
    // Our flags are not Google Benchmark's: drop them before it parses the rest.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (i + 1 < argc && std::strcmp(argv[i], "--level") == 0) {
            ++i;
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::AddCustomContext("level", std::to_string(g_level));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Stage::Get();  // keep destruction order: the stage goes before the window system
    return 0;
}
