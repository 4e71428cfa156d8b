#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace lf {

class FrameRenderer;

/// Renders the running scene's 3D view (no UI) on request, between frames, with the renderer
/// of the loop that owns the GL context (the window loop, or an offscreen one). Headless runs
/// without a renderer cannot capture. The view goes through the default framebuffer, which the
/// next frame clears, so a capture is never larger than the loop's drawable size.
class SceneCapture {
public:
    /// True while a loop with a renderer runs.
    static bool Available();
    /// Draws the current scene at `size` pixels (scaled down, aspect kept, to fit the loop's
    /// drawable size) through its cameras and
    /// returns the pixels, RGBA8 rows bottom-up, with `size` set to what was drawn; empty when
    /// no renderer is available.
    static std::vector<uint8_t> Render(glm::ivec2& size);

    /// The loop that owns the GL context binds its renderer and drawable size for its life;
    /// nullptr unbinds.
    static void Bind(FrameRenderer* renderer, glm::ivec2 drawableSize);
};

}  // namespace lf
