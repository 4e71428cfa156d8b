// Offscreen frame rate of the hazard levels (21 to 25) at 540 x 960 on
// the software GL (llvmpipe), in the HD set with 4x MSAA and in the pixel set, against level 1
// of the same scene in the same run. The level plays on while it is measured (the saw turns,
// the crusher waits). LP_NUM_THREADS is fixed to the machine's cores unless set.
//
//   hazard_render_bench   BM_Level/<level>/<set>: ms per frame and fps; then the ratios of each
//                         hazard level's frame against level 1's
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/GlBench.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/gameplay/LevelRoot.h"

namespace {

using namespace lf;

constexpr int kWidth = 540, kHeight = 960;

Window& TheWindow() {
    static Window window;
    if (!window.isOpen()) lfbench::OpenOffscreen(window, kWidth, kHeight);
    return window;
}

void BM_Level(benchmark::State& state, int level, bool pixel) {
    TheWindow();
    Log::SetConsole(false);
    StaticResets::RunAll();
    // A fresh player at `level`.
    auto data = std::filesystem::temp_directory_path() / ("limbfall-hazard-render-" + std::to_string(level));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::ofstream(data / "UserStorageInfo.json") << "{\"lv\": " << level << "}";
    AppOptions o;
    o.headless = true;  // the bench drives frames and renders them itself
    o.scene = "Main";
    o.style = pixel ? "pixel" : "hd";
    o.seed = 1;
    o.dataDir = data.string();
    o.contentDir = LF_CONTENT_DIR;
    auto app = std::make_unique<Application>(o);
    app->Boot();
    app->engine().headless(false);
    auto renderer = std::make_unique<FrameRenderer>();
    RenderSettings::msaa(!pixel);
    for (int i = 0; i < 120; ++i) app->engine().Frame(1.0 / 60.0);
    if (!LevelRoot::I || !LevelRoot::I->content || LevelRoot::I->content->childCount() == 0) {
        state.SkipWithError("no level was loaded");
        return;
    }
    auto frame = [&] {
        app->engine().Frame(1.0 / 60.0);
        renderer->Render(app->engine().scene(), {kWidth, kHeight});
    };
    for (int i = 0; i < 5; ++i) frame();  // uploads, targets, shader code generation
    glFinish();
    double seconds = 0.0;
    int frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 8; ++i) frame();
        glFinish();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s / 8.0);
        seconds += s;
        frames += 8;
    }
    state.counters["fps"] = frames / seconds;
}

#define LF_LEVEL(n)                                    \
    BENCHMARK_CAPTURE(BM_Level, n##_hd_msaa, n, false) \
        ->UseManualTime()                              \
        ->Unit(benchmark::kMillisecond)                \
        ->MinTime(1.0);                                \
    BENCHMARK_CAPTURE(BM_Level, n##_pixel, n, true)    \
        ->UseManualTime()                              \
        ->Unit(benchmark::kMillisecond)                \
        ->MinTime(1.0);
LF_LEVEL(1)
LF_LEVEL(21)
LF_LEVEL(22)
LF_LEVEL(23)
LF_LEVEL(24)
LF_LEVEL(25)
#undef LF_LEVEL

}  // namespace

int main(int argc, char** argv) {
    lfbench::FixRasterThreads();
    std::vector<std::tuple<std::string, std::string, std::string, double>> ratios;
    for (const char* n : {"21", "22", "23", "24", "25"})
        for (const char* set : {"hd_msaa", "pixel"})
            ratios.emplace_back(std::string("level ") + n + " against level 1, " + set,
                                std::string("BM_Level/") + n + "_" + set, std::string("BM_Level/1_") + set,
                                0.0);
    return lfbench::RunWithRatios(argc, argv, ratios);
}
