// The whole headless frame of a scene of four posed characters (the game's HD prefab standing in
// idle, wave, cheer and idle) with a virtual camera following one of them through a running
// shake: puppet muscles, animators, physics and the camera rig, as a level runs them.
//
//   rig_bench              Google Benchmark: time per frame, frames per second and the multiple
//                          of real time (a frame is 1/60 s of game time); the same scene with
//                          the joints on the world's 10 solver iterations instead of the
//                          characters' 20 is the baseline, and the ratio of the two is printed
//   rig_bench --stages     the share of each stage of the frame over 3000 frames (wall clock,
//                          timed between probes placed first and last in each phase)
//   valgrind --tool=callgrind --collect-atstart=no rig_bench --callgrind [--world-iterations]
//                          instruction counts of 600 frames; callgrind_annotate --inclusive=yes
//                          gives each stage's share

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include "bench/BenchSupport.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/rig/Animator.h"
#include "engine/rig/NoiseStage.h"
#include "engine/rig/RagdollPuppet.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/rig/scenes/RigScenes.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct RigScene {
    /// `worldIterations`: the joints use the world's solver iterations instead of their own.
    explicit RigScene(bool worldIterations = false) {
        lf::Scene& s = engine.scene();
        lf::BuildGround(s);
        const char* states[] = {"idle", "wave", "cheer", "idle"};
        for (int i = 0; i < 4; ++i) {
            lf::GameObject* c = lf::SpawnCharacter(s, lf::kHumanHD, {-1.5f + float(i), 0.0f, 0.0f},
                                                   glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
            if (!c) throw std::runtime_error("no character prefab in the content folder");
            lf::PuppetOf(*c)->GetComponent<lf::Animator>()->Play(states[i]);
            if (worldIterations)
                for (lf::ConfigurableJoint* j : c->GetComponentsInChildren<lf::ConfigurableJoint>())
                    j->solverIterations(0);
            if (i == 0) pelvis = lf::PuppetOf(*c)->FindBone("Bip001 Pelvis");
        }
        lf::GameObject& cam = s.CreateGameObject("Main Camera");
        cam.tag("MainCamera");
        cam.AddComponent<lf::Camera>();
        lf::GameObject& rig = s.CreateGameObject("VirtualCamera");
        auto& vcam = rig.AddComponent<lf::VirtualCamera>();
        vcam.follow = lf::Ref<lf::Transform>(pelvis);
        auto& noise = rig.AddComponent<lf::NoiseStage>();
        noise.amplitudeGain = 10.0f;
        noise.frequencyGain = 2.0f;
        engine.Advance(1.0);  // posed and settled
    }
    lf::Engine engine;
    lf::Transform* pelvis = nullptr;
};

void BM_RigFrame(benchmark::State& state) {
    RigScene scene(state.range(0) != 0);
    for (auto _ : state) scene.engine.Frame(kFrame);
    state.SetItemsProcessed(state.iterations());
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["x_real_time"] =
        benchmark::Counter(double(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RigFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("worldIterations")
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0)
    ->Repetitions(5);

// --- stage probes --------------------------------------------------------------------------

using Clock = std::chrono::steady_clock;
struct Marks {
    Clock::time_point fixedStart, puppetsEnd, updateStart, cameraStart;
    double puppets = 0, physics = 0, animators = 0, camera = 0;
} g_marks;

double Since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

class FirstInFixedUpdate : public lf::Component {
public:
    void FixedUpdate() override { g_marks.fixedStart = Clock::now(); }
};
class FirstInUpdate : public lf::Component {
public:
    void Update() override { g_marks.updateStart = Clock::now(); }
};
class LastInUpdate : public lf::Component {
public:
    void Update() override { g_marks.animators += Since(g_marks.updateStart); }
};
// Systems run after every FixedUpdate in order: this one before the physics world, the next after.
class BeforeSystems : public lf::SceneSystem {
public:
    explicit BeforeSystems(lf::Scene&) {}
    int order() const override { return -1000; }
    void FixedStep(float) override {
        g_marks.puppets += Since(g_marks.fixedStart);
        g_marks.puppetsEnd = Clock::now();
    }
    void AfterLateUpdate() override { g_marks.cameraStart = Clock::now(); }
};
class AfterSystems : public lf::SceneSystem {
public:
    explicit AfterSystems(lf::Scene&) {}
    int order() const override { return 1000; }
    void FixedStep(float) override { g_marks.physics += Since(g_marks.puppetsEnd); }
    void AfterLateUpdate() override { g_marks.camera += Since(g_marks.cameraStart); }
};
const auto kFirstFixed = lf::Register<FirstInFixedUpdate>("BenchFirstInFixedUpdate").ExecutionOrder(-100000);
const auto kFirstUpdate = lf::Register<FirstInUpdate>("BenchFirstInUpdate").ExecutionOrder(-100000);
const auto kLastUpdate = lf::Register<LastInUpdate>("BenchLastInUpdate").ExecutionOrder(100000);

int Stages() {
    RigScene scene;
    lf::Scene& s = scene.engine.scene();
    lf::GameObject& probes = s.CreateGameObject("Probes");
    probes.AddComponent<FirstInFixedUpdate>();
    probes.AddComponent<FirstInUpdate>();
    probes.AddComponent<LastInUpdate>();
    s.System<BeforeSystems>();
    s.System<AfterSystems>();
    scene.engine.Frame(kFrame);
    g_marks = Marks();
    const int frames = 3000;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i) scene.engine.Frame(kFrame);
    const double total = Since(start);
    const double other = total - g_marks.puppets - g_marks.physics - g_marks.animators - g_marks.camera;
    std::printf(
        "%d frames (%.0f s of game time) in %.3f s: %.1f us a frame, %.0f frames/s, %.0fx real time\n",
        frames, frames * kFrame, total, total / frames * 1e6, frames / total, frames * kFrame / total);
    auto row = [&](const char* what, double t) {
        std::printf("  %-34s %8.2f us/frame  %5.1f%%\n", what, t / frames * 1e6, 100.0 * t / total);
    };
    row("puppet muscles (FixedUpdate)", g_marks.puppets);
    row("physics step (sync, Bullet, events)", g_marks.physics);
    row("animators (Update)", g_marks.animators);
    row("camera rig (after late update)", g_marks.camera);
    row("rest of the frame", other);
    std::printf("ratio frame / physics stage: %.3f\n", total / g_marks.physics);
    std::printf("pelvis of the followed character at %.3f m (rest 0.40)\n", scene.pelvis->position().y);
    return 0;
}

int Callgrind(bool worldIterations) {
    RigScene scene(worldIterations);
    CALLGRIND_ZERO_STATS;
    CALLGRIND_TOGGLE_COLLECT;
    for (int i = 0; i < 600; ++i) scene.engine.Frame(kFrame);
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT("600 frames");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    lf::Log::SetConsole(false);
    lf::Resources::SetContentRoot(LF_CONTENT_DIR);
    if (argc > 1 && !std::strcmp(argv[1], "--stages")) return Stages();
    if (argc > 1 && !std::strcmp(argv[1], "--callgrind"))
        return Callgrind(argc > 2 && !std::strcmp(argv[2], "--world-iterations"));
    return lfbench::RunWithRatios(argc, argv,
                                  {{"characters' 20 joint iterations / world's 10",
                                    "BM_RigFrame/worldIterations:0", "BM_RigFrame/worldIterations:1", 0.0}});
}
