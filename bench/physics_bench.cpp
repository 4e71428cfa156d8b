// The engine's fixed step against raw Bullet on the same scene: four ragdolls (11 bodies and 10
// configurable joints each) tumbling onto a box floor. Both sides run in the same process and are
// interleaved, and the program prints the ratio of their medians.
//
//   physics_bench                 Google Benchmark run, then "engine / raw Bullet" ratio
//   physics_bench --check         whether both sides simulate bit-identical scenes (exit 1 if not)
//   physics_bench --blades        the blade table: how far a limb thrown at a 2 cm blade gets past
//                                 its face, with Bullet's sweep at the centre of mass alone and
//                                 with the ends of the limb swept too
//   valgrind --tool=callgrind --collect-atstart=no physics_bench --callgrind
//                                 instruction counts of the stepping alone, one dump per side
//
// Both sides step the scene with the engine's world and solver (detail/DynamicsWorld.h,
// detail/JointSolver.h). A third side, Bullet's stock world and solver on the same scene (no
// longer bit-identical), gives what those two cost over Bullet's own.

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/baseline/BulletBaseline.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/scenes/BladeTrial.h"
#include "engine/physics/scenes/Ragdoll.h"

namespace {

constexpr int kRagdolls = 4;
constexpr int kSteps = 100;  // two seconds: the fall, the landing and the tumble
constexpr float kDt = 0.02f;

// Gives every part a listener, so contact events are delivered to components as in the game.
class ContactCounter : public lf::Component {
public:
    void OnCollisionEnter(const lf::Collision&) override { ++count; }
    void OnCollisionExit(const lf::Collision&) override { ++count; }
    int count = 0;
};

// The game's ragdolls tear: their joints have finite break forces, so the engine reads Bullet's
// joint feedback every step. This one is never reached here, so both sides stay identical.
lf::RagdollDesc TearableRagdoll() {
    lf::RagdollDesc desc = lf::HumanRagdoll();
    desc.breakForce = 1e6f;
    return desc;
}

struct EngineScene {
    explicit EngineScene(bool breakable = true) {
        ragdolls = lf::BuildRagdollScene(engine.scene(), kRagdolls,
                                         breakable ? TearableRagdoll() : lf::HumanRagdoll());
        for (auto& r : ragdolls)
            for (lf::Rigidbody* rb : r.bodies) rb->gameObject().AddComponent<ContactCounter>();
        // Bodies and joints are built before the clock starts, as a loaded scene's would be.
        engine.scene().System<lf::PhysicsWorld>().SyncTransforms();
    }
    lf::Engine engine;
    std::vector<lf::Ragdoll> ragdolls;
};

// The engine side: the scene's fixed step, which runs every FixedUpdate and then the physics
// world (sync, forces, one Bullet step, joint feedback, write-back, contacts and events).
__attribute__((noinline)) void RunEngineSteps(EngineScene& s, int steps) {
    for (int i = 0; i < steps; ++i) s.engine.scene().RunFixedUpdate(kDt);
}

__attribute__((noinline)) void RunBulletSteps(lf::BulletBaseline& b, int steps) {
    for (int i = 0; i < steps; ++i) b.Step(kDt);
}

__attribute__((noinline)) void RunStockSteps(lf::BulletBaseline& b, int steps) {
    for (int i = 0; i < steps; ++i) b.Step(kDt);
}

void BM_EngineFixedStep(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<EngineScene>();
        state.ResumeTiming();
        RunEngineSteps(*scene, kSteps);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}

void BM_RawBulletStep(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<lf::BulletBaseline>(kRagdolls);
        state.ResumeTiming();
        RunBulletSteps(*world, kSteps);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}

void BM_StockBulletStep(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<lf::BulletBaseline>(kRagdolls, lf::HumanRagdoll(),
                                                          lf::BulletBaseline::Dynamics::StockBullet);
        state.ResumeTiming();
        RunStockSteps(*world, kSteps);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}

BENCHMARK(BM_EngineFixedStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBulletStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockBulletStep)->Unit(benchmark::kMillisecond);

// Collects the median of each benchmark's repetitions while printing as usual.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

// Largest difference between the engine's and the baseline's bodies after `steps`: centre of
// mass distance (meters) and rotation (the largest quaternion component difference).
std::pair<float, float> Drift(int steps) {
    EngineScene scene;
    lf::BulletBaseline baseline(kRagdolls);
    RunEngineSteps(scene, steps);
    RunBulletSteps(baseline, steps);
    std::vector<glm::vec3> positions = baseline.BodyPositions();
    std::vector<glm::quat> rotations = baseline.BodyRotations();
    float position = 0.0f, rotation = 0.0f;
    size_t i = 0;
    for (auto& r : scene.ragdolls)
        for (lf::Rigidbody* rb : r.bodies) {
            position = std::max(position, glm::length(rb->worldCenterOfMass() - positions[i]));
            glm::quat d = rb->rotation() - rotations[i];
            rotation = std::max({rotation, std::abs(d.x), std::abs(d.y), std::abs(d.z), std::abs(d.w)});
            ++i;
        }
    return {position, rotation};
}

// Exit status 1 when the two sides do not simulate the very same thing.
int Check() {
    std::printf("bodies %d, joints %d per side\n", lf::BulletBaseline(kRagdolls).bodyCount(),
                lf::BulletBaseline(kRagdolls).constraintCount());
    bool same = true;
    for (int steps : {1, 10, 25, 50, 100}) {
        auto [position, rotation] = Drift(steps);
        std::printf("after %3d steps: positions differ by at most %.3g m, rotations by %.3g\n", steps,
                    double(position), double(rotation));
        same = same && position == 0.0f && rotation == 0.0f;
    }
    std::printf(same ? "the engine and raw Bullet simulate bit-identical scenes\n"
                     : "the engine and raw Bullet differ: the comparison is not like for like\n");
    return same ? 0 : 1;
}

// How far past the face of a 2 cm blade a limb gets, worst of five throws over one step.
int Blades() {
    const lf::RagdollPartDesc& arm = lf::HumanRagdoll().parts[4];
    std::printf(
        "A lower arm (capsule r = %.3f m, %.2f m long, %.1f kg; or a box of that length and thickness)\n"
        "thrown at a 2 cm blade (4 m across): worst depth past the blade's near face over five throws spread "
        "across\n"
        "one 20 ms step, in millimetres\n\n",
        double(arm.shape.radius), double(arm.shape.height), double(arm.mass));
    std::printf(
        "| limb | approach | speed m/s | centre of mass swept alone | ends swept too |\n"
        "|---|---|---|---|---|\n");
    for (bool box : {false, true})
        for (lf::BladeApproach a :
             {lf::BladeApproach::EndOn, lf::BladeApproach::Broadside, lf::BladeApproach::Spinning})
            for (float speed : {5.0f, 15.0f, 25.0f}) {
                std::string cells[2];
                for (int ends = 0; ends < 2; ++ends) {
                    float worst = 0.0f;
                    bool through = false;
                    for (int k = 0; k < 5; ++k) {
                        lf::Engine engine;
                        engine.scene().System<lf::PhysicsWorld>().sweepEnds(ends == 1);
                        lf::BladeResult r = lf::ThrowAtBlade(
                            engine.scene(), {a, speed, speed * kDt * float(k) / 5.0f, box}, kDt);
                        worst = std::max(worst, r.pastFace);
                        through = through || r.passedThrough;
                    }
                    char cell[64];
                    std::snprintf(cell, sizeof cell, "%.1f%s", double(worst) * 1000.0,
                                  through ? " (through)" : "");
                    cells[ends] = cell;
                }
                std::printf("| %s | %s | %.0f | %s | %s |\n", box ? "box" : "capsule",
                            lf::BladeApproachName(a), double(speed), cells[0].c_str(), cells[1].c_str());
            }
    return 0;
}

int Callgrind() {
    // Collection is off outside the stepping (run valgrind with --collect-atstart=no).
    for (bool breakable : {true, false}) {
        EngineScene scene(breakable);
        CALLGRIND_ZERO_STATS;
        CALLGRIND_TOGGLE_COLLECT;
        RunEngineSteps(scene, kSteps);
        CALLGRIND_TOGGLE_COLLECT;
        if (breakable)
            CALLGRIND_DUMP_STATS_AT("engine fixed steps");
        else
            CALLGRIND_DUMP_STATS_AT("engine fixed steps, unbreakable joints");
    }
    {
        lf::BulletBaseline baseline(kRagdolls);
        CALLGRIND_ZERO_STATS;
        CALLGRIND_TOGGLE_COLLECT;
        RunBulletSteps(baseline, kSteps);
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT("raw bullet steps");
    }
    {
        lf::BulletBaseline stock(kRagdolls, lf::HumanRagdoll(), lf::BulletBaseline::Dynamics::StockBullet);
        CALLGRIND_ZERO_STATS;
        CALLGRIND_TOGGLE_COLLECT;
        RunStockSteps(stock, kSteps);
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT("stock bullet steps");
    }
    std::printf(
        "%d steps each; dump 1: engine fixed steps (joints with break forces), dump 2: the same with "
        "unbreakable joints, dump 3: raw Bullet steps, dump 4: Bullet's stock world and solver\n",
        kSteps);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    lf::Log::SetConsole(false);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0) return Check();
        if (std::strcmp(argv[i], "--callgrind") == 0) return Callgrind();
        if (std::strcmp(argv[i], "--blades") == 0) return Blades();
    }
    // Defaults for a noisy shared machine: many short repetitions, the two sides interleaved.
    std::vector<char*> args(argv, argv + argc);
    std::string reps = "--benchmark_repetitions=15",
                interleave = "--benchmark_enable_random_interleaving=true",
                aggregates = "--benchmark_report_aggregates_only=true", minTime = "--benchmark_min_time=0.3";
    auto given = [&](const char* prefix) {
        for (int i = 1; i < argc; ++i)
            if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0) return true;
        return false;
    };
    if (!given("--benchmark_repetitions")) args.push_back(reps.data());
    if (!given("--benchmark_enable_random_interleaving")) args.push_back(interleave.data());
    if (!given("--benchmark_report_aggregates_only")) args.push_back(aggregates.data());
    if (!given("--benchmark_min_time")) args.push_back(minTime.data());
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto e = reporter.medians.find("BM_EngineFixedStep");
    auto b = reporter.medians.find("BM_RawBulletStep");
    auto s = reporter.medians.find("BM_StockBulletStep");
    if (e != reporter.medians.end() && b != reporter.medians.end() && b->second > 0.0)
        std::printf("\nengine fixed step / raw Bullet step (medians): %.3f  (goal <= 1.10)\n",
                    e->second / b->second);
    if (b != reporter.medians.end() && s != reporter.medians.end() && s->second > 0.0)
        std::printf("raw Bullet step / Bullet's stock world and solver (medians): %.3f\n",
                    b->second / s->second);
    return 0;
}
