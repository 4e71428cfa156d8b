// What one shop preview (a camera drawing the character into a render texture, shown by a
// RawImage) adds to a frame: the Showcase scene at 540 x 960 offscreen on llvmpipe, with the
// preview under its canvas switched off and on in alternating blocks of frames, so both sides
// are measured moments apart on a shared machine. LP_NUM_THREADS is fixed to the machine's cores
// unless set.
//
//   preview_bench      BM_Preview/<set>: counters base_ms, preview_ms (with it), cost_ms, ratio
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "bench/GlBench.h"
#include "engine/app/Engine.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/RectTransform.h"
#include "game/art/GameMaster.h"

namespace {

using namespace lf;

constexpr int kWidth = 540, kHeight = 960;

using Mode = lfbench::RenderMode;

// The window, the Showcase with both previews in a 560 x 700 frame, and the renderer.
struct Stage : lfbench::ShowcaseStage {
    GameObject* hd = nullptr;
    GameObject* pixel = nullptr;

    Stage() : ShowcaseStage(kWidth, kHeight) {
        GameObject* canvas = engine->scene().Find("Canvas");
        if (!canvas) throw std::runtime_error("the Showcase has no Canvas");
        GameObject& frame = GameObject::CreateUI("Frame", &canvas->transform());
        static_cast<RectTransform&>(frame.transform()).sizeDelta({560, 700});
        hd = &Instantiate(*Resources::LoadPrefab("UI/Prefab/ShopPreview"), &frame.transform());
        GameMaster::style = GameInfor::GC_PIXEL;  // the pixel twin holds the pixel model
        pixel = &Instantiate(*Resources::LoadPrefab("UI/Prefab/ShopPreview_ios"), &frame.transform());
        GameMaster::style = GameInfor::GC_HD;
        hd->SetActive(false);
        pixel->SetActive(false);
    }
    static Stage& Get() {
        static Stage s;
        return s;
    }
    void Frame(Mode m, bool withPreview) {
        lfbench::Apply(m);
        hd->SetActive(withPreview && !m.pixel);
        pixel->SetActive(withPreview && m.pixel);
        engine->Frame(1.0 / 60.0);
        renderer->Render(engine->scene(), {kWidth, kHeight});
    }
};

void BM_Preview(benchmark::State& state, Mode mode) {
    Stage& s = Stage::Get();
    for (int i = 0; i < 5; ++i) {
        s.Frame(mode, false);
        s.Frame(mode, true);  // warm: the texture's targets, uploads, shader variants
    }
    glFinish();
    constexpr int kBlock = 8;
    int drawCallsWith = 0, drawCallsBase = 0;
    lfbench::BlockTimes t = lfbench::TimeAlternating(
        state, kBlock,
        [&] {
            for (int i = 0; i < kBlock; ++i) s.Frame(mode, false);
            drawCallsBase = s.renderer->stats().drawCalls;
        },
        [&] {
            for (int i = 0; i < kBlock; ++i) s.Frame(mode, true);
            drawCallsWith = s.renderer->stats().drawCalls;
        });
    const double base = t.a, with = t.b, n = t.frames;
    state.counters["base_ms"] = base / n * 1e3;
    state.counters["preview_ms"] = with / n * 1e3;
    state.counters["cost_ms"] = (with - base) / n * 1e3;
    state.counters["ratio"] = with / base;
    state.counters["draw_calls_added"] = drawCallsWith - drawCallsBase;
}

BENCHMARK_CAPTURE(BM_Preview, hd_msaa, Mode{false, true})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_Preview, hd, Mode{false, false})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_Preview, pixel, Mode{true, false})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    lfbench::FixRasterThreads();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
