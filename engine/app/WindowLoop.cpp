#include "engine/app/WindowLoop.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/QualityController.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneCapture.h"

namespace lf {

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// `--quality low|medium|high` fixes the step; `auto` starts at the top and lets the window loop's
// controller move it.
void ApplyQualityOption(const AppOptions& o) {
    RenderQuality::current(RenderQuality::PresetStep(o.quality).value_or(0));
}

void DescribeRun(Application& app, Window& window, const char* mode) {
    FrameStats& stats = app.frameStats();
    const char* threads = std::getenv("LP_NUM_THREADS");
    stats.Describe("mode", mode);
    stats.Describe("style", RenderSettings::style() == RenderStyle::Pixel ? "pixel" : "hd");
    stats.Describe("drawable", {window.drawableSize().x, window.drawableSize().y});
    stats.Describe("gl", window.glVersion());
    stats.Describe("rasterThreads", threads ? threads : "");
}

// Resident memory at the stages of a windowed run, for finding where memory goes.
void LogMemory(const char* stage) {
    Log::Info("memory {0}: {1:.1f} MB resident, {2:.1f} MB peak", stage,
              double(ProcessMemory::ResidentBytes()) / (1024.0 * 1024.0),
              double(ProcessMemory::PeakResidentBytes()) / (1024.0 * 1024.0));
}

void FinishQuality(Application& app) {
    app.frameStats().quality(app.options().quality, RenderQuality::Step(RenderQuality::current()).name);
}

// Offscreen on the virtual clock: a screenshot of the last frame, or (with --kill-gif alone)
// frames run as headless ones and the renderer only serves scene captures.
int RunScreenshot(Application& app, Window& window, FrameRenderer& renderer) {
    const AppOptions& o = app.options();
    Engine& engine = app.engine();
    if (o.screenshot.empty()) {
        for (int i = 0; o.frames < 0 || i < o.frames; ++i) {
            window.PollEvents();
            app.StepHeadless();
            if (engine.quitRequested()) break;
        }
        return app.RunExitHooks(engine.quitRequested() ? engine.exitCode() : 0);
    }
    const int frames = o.frames > 0 ? o.frames : 1;
    // Screenshots hold their step (auto stays at the top), so the same run gives the same picture.
    for (int i = 0; i < frames; ++i) {
        auto start = Clock::now();
        window.PollEvents();
        app.StepHeadless();  // the virtual clock: 1 / target frame rate per frame
        renderer.Render(engine.scene(), window.drawableSize());
        if (engine.quitRequested()) break;
        if (i + 1 < frames) window.SwapBuffers();
        app.frameStats().AddFrame(Milliseconds(start, Clock::now()), renderer.stats().drawCalls);
    }
    DescribeRun(app, window, "screenshot");
    FinishQuality(app);
    glm::ivec2 size = window.drawableSize();
    auto pixels = renderer.ReadPixels(size);
    std::string error;
    if (!WritePng(o.screenshot, size.x, size.y, pixels, error)) {
        std::cerr << "limbfall: " << error << "\n";
        return 2;
    }
    Log::Info("screenshot {0} ({1} x {2}, {3} draw calls in the last frame)", o.screenshot, size.x, size.y,
              renderer.stats().drawCalls);
    return app.RunExitHooks(engine.quitRequested() ? engine.exitCode() : 0);
}

int RunWindowed(Application& app, Window& window, FrameRenderer& renderer) {
    const AppOptions& o = app.options();
    Engine& engine = app.engine();
    FrameStats& stats = app.frameStats();
    const bool adaptive = o.quality == "auto";
    QualityController controller(RenderQuality::current(), RenderQuality::StepCount() - 1);
    size_t reported = 0;
    auto last = Clock::now();
    for (int i = 0; o.frames < 0 || i < o.frames; ++i) {
        if (!window.PollEvents()) break;
        auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        engine.Frame(i == 0 ? 1.0 / std::max(engine.clock().targetFrameRate, 1) : dt);
        renderer.Render(engine.scene(), window.drawableSize());
        window.SwapBuffers();
        // The frame's work, without the pacing sleep: what the quality steps can change.
        const double workMs = Milliseconds(now, Clock::now());
        stats.AddFrame(workMs, renderer.stats().drawCalls, i == 0 ? 0.0 : dt * 1000.0);
        if (i == 0) DescribeRun(app, window, "windowed");
        if (i == 0 || i == 59) LogMemory(i == 0 ? "after the first frame" : "after 60 frames");
        // The pixel set draws the same at every step, so only HD frames move the controller.
        if (adaptive && RenderSettings::style() == RenderStyle::HD) {
            RenderQuality::current(controller.Feed(workMs));
            for (; reported < controller.changes().size(); ++reported) {
                const auto& c = controller.changes()[reported];
                const char* from = RenderQuality::Step(c.from).name;
                const char* to = RenderQuality::Step(c.to).name;
                Log::Info("render quality {0} -> {1} (median frame {2:.1f} ms)", from, to, c.medianMs);
                stats.AddQualityChange({int64_t(i), from, to, c.medianMs});
            }
        }
        if (engine.quitRequested()) break;
        // Pace to the target frame rate when vsync did not (or runs faster than the target).
        int fps = engine.clock().targetFrameRate;
        if (fps > 0) {
            auto frameEnd =
                now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            auto after = Clock::now();
            if (after < frameEnd) std::this_thread::sleep_until(frameEnd);
        }
    }
    FinishQuality(app);
    LogMemory("at exit");
    return app.RunExitHooks(engine.quitRequested() ? engine.exitCode() : 0);
}

}  // namespace

int RunWindowLoop(Application& app) {
    const AppOptions& o = app.options();
    // --kill-gif renders its frames offscreen like a screenshot when there is no window.
    const bool screenshot = !o.screenshot.empty() || (!o.killGif.empty() && o.headless);
    const bool display = Window::DisplayAvailable();
    if (!screenshot && !display) {
        std::cerr
            << "limbfall: no display found (DISPLAY and WAYLAND_DISPLAY are unset), so no window can open.\n"
               "  Run headless with --headless (no window, GL or audio; add --frames N to stop after N "
               "frames),\n"
               "  or render offscreen with --screenshot FILE.png [--frames N].\n";
        return 1;
    }
    Window::Options wo;
    wo.offscreen = screenshot && (o.headless || !display);
    wo.visible = !wo.offscreen;
    wo.vsync = !screenshot;
    Window window;
    std::string error;
    if (!window.Open(wo, error)) {
        std::cerr << "limbfall: " << error << "\n";
        return 2;
    }
    Log::Info("OpenGL {0}{1}", window.glVersion(), wo.offscreen ? " (offscreen)" : "");
    ApplyQualityOption(o);
    LogMemory("with the window open");
    int code = 0;
    {
        FrameRenderer renderer;
        SceneCapture::Bind(&renderer, window.drawableSize());
        FrameRenderer::ReleaseUploadedPixels(true);  // this renderer lives as long as the run
        LogMemory("with the renderer built");
        code = screenshot ? RunScreenshot(app, window, renderer) : RunWindowed(app, window, renderer);
        FrameRenderer::ReleaseUploadedPixels(false);
        SceneCapture::Bind(nullptr, {});
    }
    window.Close();
    return code;
}

}  // namespace lf
