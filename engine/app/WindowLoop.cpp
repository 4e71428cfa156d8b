#include "engine/app/WindowLoop.h"

#include <SDL.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SceneCapture.h"

namespace lf {

namespace {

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
    for (int i = 0; i < frames; ++i) {
        window.PollEvents();
        app.StepHeadless();  // the virtual clock: 1 / target frame rate per frame
        renderer.Render(engine.scene(), window.drawableSize());
        if (engine.quitRequested()) break;
        if (i + 1 < frames) window.SwapBuffers();
    }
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
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int i = 0; o.frames < 0 || i < o.frames; ++i) {
        if (!window.PollEvents()) return app.RunExitHooks(0);
        auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        engine.Frame(i == 0 ? 1.0 / std::max(engine.clock().targetFrameRate, 1) : dt);
        renderer.Render(engine.scene(), window.drawableSize());
        window.SwapBuffers();
        if (engine.quitRequested()) return app.RunExitHooks(engine.exitCode());
        // Pace to the target frame rate when vsync did not (or runs faster than the target).
        int fps = engine.clock().targetFrameRate;
        if (fps > 0) {
            auto frameEnd =
                now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            auto after = Clock::now();
            if (after < frameEnd) std::this_thread::sleep_until(frameEnd);
        }
    }
    return app.RunExitHooks(0);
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
    int code = 0;
    {
        FrameRenderer renderer;
        SceneCapture::Bind(&renderer, window.drawableSize());
        code = screenshot ? RunScreenshot(app, window, renderer) : RunWindowed(app, window, renderer);
        SceneCapture::Bind(nullptr, {});
    }
    window.Close();
    return code;
}

}  // namespace lf
