// What the hit and win effects add to a frame: the Showcase scene at 540 x 960 offscreen on
// llvmpipe, with a blade spray, a dust puff, a confetti burst (their templates from the
// feedback prefab, looping so all of them are always alive at once: the worst case) and the
// banner, switched off and on in alternating blocks of frames, so both sides are measured moments
// apart on a shared machine. LP_NUM_THREADS is fixed to the machine's cores unless set.
//
//   feedback_bench      BM_Effects/<set>: counters base_ms, effects_ms, cost_ms, ratio, particles
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <stdexcept>

#include "bench/GlBench.h"
#include "engine/app/Engine.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"

namespace {

using namespace lf;

constexpr int kWidth = 540, kHeight = 960;
using Mode = lfbench::RenderMode;

struct Stage : lfbench::ShowcaseStage {
    GameObject* effects[2] = {nullptr, nullptr};  // HD, pixel: the world effects
    GameObject* banners[2] = {nullptr, nullptr};  // and the banner under the canvas
    Stage() : ShowcaseStage(kWidth, kHeight) {
        GameObject* feedback = Resources::LoadPrefab("Feedback/Payoff");
        GameObject* canvas = engine->scene().Find("Canvas");
        if (!feedback || !canvas) throw std::runtime_error("no feedback prefab or no Showcase canvas");
        Transform* templates = feedback->transform().Find("Templates");
        if (!templates) throw std::runtime_error("the feedback prefab has no Templates");
        const char* names[2][4] = {{"BladeSpray", "DustPuff", "Confetti", "Banner"},
                                   {"BladeSprayPixel", "DustPuffPixel", "ConfettiPixel", "BannerPixel"}};
        const glm::vec3 at[3] = {{0.3f, 1.0f, 0.0f}, {-0.6f, 0.05f, 0.0f}, {0.0f, 0.2f, -1.0f}};
        for (int set = 0; set < 2; ++set) {
            GameObject& group = engine->scene().CreateGameObject(set ? "EffectsPixel" : "Effects");
            GameObject& ui = engine->scene().CreateGameObject("Banner", &canvas->transform(), true);
            for (int i = 0; i < 4; ++i) {
                Transform* t = templates->Find(names[set][i]);
                if (!t) throw std::runtime_error(std::string("no template ") + names[set][i]);
                GameObject& fx = Instantiate(t->gameObject(), i == 3 ? &ui.transform() : &group.transform());
                if (i < 3) fx.transform().position(at[i]);
                if (auto* text = fx.GetComponentInChildren<Text>()) text->text("Level clear!");
                for (ParticleSystem* p : fx.GetComponentsInChildren<ParticleSystem>()) {
                    p->loop = true;  // a fresh burst every cycle: always alive
                    p->duration = p->lifetime;
                    p->Play();
                }
            }
            group.SetActive(false);
            ui.SetActive(false);
            effects[set] = &group;
            banners[set] = &ui;
        }
    }
    static Stage& Get() {
        static Stage s;
        return s;
    }
    int Frame(Mode m, bool with) {
        lfbench::Apply(m);
        for (int set = 0; set < 2; ++set) {
            const bool on = with && set == int(m.pixel);
            effects[set]->SetActive(on);
            banners[set]->SetActive(on);
        }
        engine->Frame(1.0 / 60.0);
        renderer->Render(engine->scene(), {kWidth, kHeight});
        int particles = 0;
        for (ParticleSystem* p : effects[int(m.pixel)]->GetComponentsInChildren<ParticleSystem>())
            particles += p->particleCount();
        return particles;
    }
};

void BM_Effects(benchmark::State& state, Mode mode) {
    Stage& s = Stage::Get();
    for (int i = 0; i < 30; ++i) {
        s.Frame(mode, false);
        s.Frame(mode, true);  // warm, and the particle counts reach their steady state
    }
    glFinish();
    constexpr int kBlock = 8;
    int particles = 0, drawCallsWith = 0, drawCallsBase = 0;
    lfbench::BlockTimes t = lfbench::TimeAlternating(
        state, kBlock,
        [&] {
            for (int i = 0; i < kBlock; ++i) s.Frame(mode, false);
            drawCallsBase = s.renderer->stats().drawCalls;
        },
        [&] {
            for (int i = 0; i < kBlock; ++i) particles = s.Frame(mode, true);
            drawCallsWith = s.renderer->stats().drawCalls;
        });
    const double base = t.a, with = t.b, n = t.frames;
    state.counters["base_ms"] = base / n * 1e3;
    state.counters["effects_ms"] = with / n * 1e3;
    state.counters["cost_ms"] = (with - base) / n * 1e3;
    state.counters["ratio"] = with / base;
    state.counters["particles"] = particles;
    state.counters["draw_calls_added"] = drawCallsWith - drawCallsBase;
}

BENCHMARK_CAPTURE(BM_Effects, hd_msaa, Mode{false, true})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_Effects, hd, Mode{false, false})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_Effects, pixel, Mode{true, false})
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
