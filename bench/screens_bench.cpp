// Offscreen frame rate of the game's screens over a level at 540 x 960 on the software GL
// (llvmpipe): the in-level view alone (the baseline), the level-end view with its wheel
// swinging, and the open shop (ten cells in a scroll view, the preview character), in the HD
// set with 4x MSAA and in the pixel set. The UI's share of a frame is measured in the same run:
// blocks of frames with the canvas shown alternate with blocks with it hidden.
// LP_NUM_THREADS (llvmpipe's raster threads) is fixed to the machine's cores unless set.
//
//   screens_bench        BM_Screen/<screen>/<set>: ms per frame, fps, ui_share, draw_calls;
//                        then the ratios of each screen's frame against the in-level view's
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "bench/BenchSupport.h"
#include "bench/GlBench.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "game/fw/Fw.h"
#include "game/fw/ViewManager.h"
#include "game/gameplay/LevelRoot.h"

namespace {

using namespace lf;

constexpr int kWidth = 540, kHeight = 960;

// One offscreen GL context for the whole run.
Window& TheWindow() {
    static Window window;
    if (!window.isOpen()) {
        lfbench::OpenOffscreen(window, kWidth, kHeight);
    }
    return window;
}

// The whole game booted on a fresh data folder with `show` opened over level 1.
struct Game {
    std::unique_ptr<Application> app;
    std::unique_ptr<FrameRenderer> renderer;

    Game(const std::string& show, bool pixel) {
        TheWindow();
        Log::SetConsole(false);
        StaticResets::RunAll();
        auto data = std::filesystem::temp_directory_path() / ("limbfall-screens-bench-" + show);
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        std::ofstream(data / "sdk.json") << R"({"loadDelay": 0.1, "adLength": 60})";
        AppOptions o;
        o.headless = true;  // the bench drives frames and renders them itself
        o.show = show;
        o.style = pixel ? "pixel" : "hd";
        o.seed = 1;
        o.dataDir = data.string();
        o.contentDir = LF_CONTENT_DIR;
        app = std::make_unique<Application>(o);
        app->Boot();
        app->engine().headless(false);
        renderer = std::make_unique<FrameRenderer>();
        RenderSettings::msaa(!pixel);
        // The level loads, the screen opens and settles (slides, scale-ins, the boost ad).
        for (int i = 0; i < 180; ++i) app->engine().Frame(1.0 / 60.0);
        if (!LevelRoot::I || !LevelRoot::I->content || LevelRoot::I->content->childCount() == 0)
            throw std::runtime_error("no level was loaded");
    }
    void Frame() {
        app->engine().Frame(1.0 / 60.0);
        renderer->Render(app->engine().scene(), {kWidth, kHeight});
    }
};

void BM_Screen(benchmark::State& state, std::string show, bool pixel) {
    Game game(show, pixel);
    GameObject& canvas = Fw::canvas->gameObject();
    for (int i = 0; i < 5; ++i) game.Frame();  // uploads, targets, shader code generation
    glFinish();
    constexpr int kBlock = 8;
    // Blocks with the canvas hidden alternate with blocks with it shown.
    lfbench::BlockTimes t = lfbench::TimeAlternating(
        state, kBlock,
        [&] {
            canvas.SetActive(false);
            for (int i = 0; i < kBlock; ++i) game.Frame();
        },
        [&] {
            canvas.SetActive(true);
            for (int i = 0; i < kBlock; ++i) game.Frame();
        });
    const double without = t.a, with = t.b, n = t.frames;
    state.counters["fps"] = n / with;
    state.counters["ui_share"] = (with - without) / with;
    state.counters["draw_calls"] = game.renderer->stats().drawCalls;
    state.SetLabel(ViewManager::I ? ViewManager::I->curName() : "");
}

BENCHMARK_CAPTURE(BM_Screen, level_hd_msaa, std::string(), false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_Screen, end_hd_msaa, std::string("EndView"), false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_Screen, shop_hd_msaa, std::string("ShopDialog"), false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_Screen, level_pixel, std::string(), true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_Screen, end_pixel, std::string("EndView"), true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_Screen, shop_pixel, std::string("ShopDialog"), true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    lfbench::FixRasterThreads();
    return lfbench::RunWithRatios(
        argc, argv,
        {{"end over level, HD", "BM_Screen/end_hd_msaa", "BM_Screen/level_hd_msaa", 0},
         {"shop over level, HD", "BM_Screen/shop_hd_msaa", "BM_Screen/level_hd_msaa", 0},
         {"end over level, pixel", "BM_Screen/end_pixel", "BM_Screen/level_pixel", 0},
         {"shop over level, pixel", "BM_Screen/shop_pixel", "BM_Screen/level_pixel", 0}});
}
