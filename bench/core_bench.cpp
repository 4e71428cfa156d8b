// Component dispatch: the engine's per-frame update of 10,000 components against a plain loop
// of virtual calls over the same components, measured in one run.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"

namespace {

constexpr int kCount = 10000;

class Spinner : public lf::Component {
public:
    uint64_t ticks = 0;
    void Update() override { ++ticks; }
};

struct World {
    World() {
        for (int i = 0; i < kCount; ++i) {
            auto& go = engine.scene().CreateGameObject("S");
            plain.push_back(&go.AddComponent<Spinner>());
        }
        engine.scene().RunStarts();
        engine.scene().RunUpdate();  // settles the dispatch list
    }
    lf::Engine engine;
    std::vector<lf::Component*> plain;
};

void BM_EngineUpdate10k(benchmark::State& state) {
    World w;
    for (auto _ : state) w.engine.scene().RunUpdate();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_EngineUpdate10k);

void BM_PlainVirtualLoop10k(benchmark::State& state) {
    World w;
    for (auto _ : state)
        for (lf::Component* c : w.plain) c->Update();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop10k);

// A whole headless frame of the same scene (clock, starts, fixed steps, tasks, tweens...).
void BM_EngineFrame10k(benchmark::State& state) {
    World w;
    for (auto _ : state) w.engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_EngineFrame10k);

}  // namespace

int main(int argc, char** argv) {
    lf::Log::SetConsole(false);
    return lfbench::RunWithRatios(
        argc, argv, {{"component dispatch", "BM_EngineUpdate10k", "BM_PlainVirtualLoop10k", 3.0}});
}
