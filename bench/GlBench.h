#pragma once

// Shared set-up of the benchmarks that render on the software GL: an offscreen window and
// llvmpipe's raster thread count.

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/app/Engine.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderSettings.h"

namespace lfbench {

/// Opens `window` offscreen, hidden, without vsync, at `width` x `height` pixels; throws when
/// no GL context can be had.
inline void OpenOffscreen(lf::Window& window, int width, int height) {
    lf::Window::Options o;
    o.offscreen = true;
    o.visible = false;
    o.vsync = false;
    o.width = width;
    o.height = height;
    std::string error;
    if (!window.Open(o, error)) throw std::runtime_error(error);
}

/// Fixes llvmpipe's raster threads to the machine's cores unless LP_NUM_THREADS is set (call it
/// before the first GL context exists), and names the count in the benchmark context.
inline void FixRasterThreads() {
    if (!std::getenv("LP_NUM_THREADS"))
        setenv("LP_NUM_THREADS", std::to_string(std::max(1u, std::thread::hardware_concurrency())).c_str(),
               1);
    benchmark::AddCustomContext("LP_NUM_THREADS", std::getenv("LP_NUM_THREADS"));
}

/// The art set and multisampling a frame is rendered with.
struct RenderMode {
    bool pixel;
    bool msaa;
};
inline void Apply(RenderMode m) {
    lf::RenderSettings::style(m.pixel ? lf::RenderStyle::Pixel : lf::RenderStyle::HD);
    lf::RenderSettings::msaa(m.msaa);
}

/// An offscreen window of `width` x `height`, an engine with the Showcase scene and a renderer.
struct ShowcaseStage {
    lf::Window window;
    std::unique_ptr<lf::Engine> engine;
    std::unique_ptr<lf::FrameRenderer> renderer;

    ShowcaseStage(int width, int height) {
        lf::Log::SetConsole(false);
        OpenOffscreen(window, width, height);
        lf::Resources::SetContentRoot(LF_CONTENT_DIR);
        engine = std::make_unique<lf::Engine>();
        engine->headless(false);
        auto scene = lf::Resources::Load<lf::SceneAsset>("Scenes/Showcase");
        if (!scene) throw std::runtime_error("no Showcase scene in " LF_CONTENT_DIR);
        engine->LoadScene(*scene);
        renderer = std::make_unique<lf::FrameRenderer>();
    }
};

/// Seconds spent in each of two kinds of frames, timed in alternating blocks.
struct BlockTimes {
    double a = 0.0, b = 0.0;
    /// Frames of each kind.
    double frames = 0.0;
};

/// Runs, in every benchmark iteration, `blockA()` then `blockB()` (each `frames` frames long,
/// each followed by glFinish) and times both, so the two kinds of frame are measured moments
/// apart even while a shared machine's load drifts. The iteration time is b's frame.
template <class A, class B>
BlockTimes TimeAlternating(benchmark::State& state, int frames, A blockA, B blockB) {
    using Clock = std::chrono::steady_clock;
    BlockTimes t;
    for (auto _ : state) {
        auto t0 = Clock::now();
        blockA();
        glFinish();
        auto t1 = Clock::now();
        blockB();
        glFinish();
        auto t2 = Clock::now();
        t.a += std::chrono::duration<double>(t1 - t0).count();
        const double b = std::chrono::duration<double>(t2 - t1).count();
        t.b += b;
        state.SetIterationTime(b / frames);
    }
    t.frames = double(state.iterations()) * frames;
    return t;
}

}  // namespace lfbench
