#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace lf {

class Scene;

/// What the last frame cost.
struct RenderStats {
    /// GL draw calls issued (shadow pass, scene, effects, sky, UI and the pixel-art passes).
    int drawCalls = 0;
    /// Triangles submitted.
    int triangles = 0;
    /// Cameras drawn (into the window and into textures).
    int cameras = 0;
    /// Of those, cameras drawn into a target texture.
    int textureCameras = 0;
    /// The HD quality step the frame was drawn with (RenderQuality); -1 for the pixel set.
    int quality = 0;
};

/// Draws a scene with the current GL context: first every camera with a target texture into
/// its texture, then for each window camera (by depth) the sky, the lit meshes with the light's
/// shadow map, lines and particles; then the UI producers' draw list over the view. The art set comes from
/// RenderSettings. Needs a current GL 3.3 core (or GLES 3) context for its whole life; creating one compiles
/// the shaders.
class FrameRenderer {
public:
    /// `gles`: the context is GLES 3 (shaders get the GLES version line).
    explicit FrameRenderer(bool gles = false);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    /// Renders one frame of `scene` into the default framebuffer of `viewPixels` size; `ui` false
    /// leaves out the UI (a clean view of the 3D scene, default true).
    void Render(Scene& scene, glm::ivec2 viewPixels, bool ui = true);
    /// The default framebuffer's pixels, RGBA8, rows bottom-up.
    std::vector<uint8_t> ReadPixels(glm::ivec2 size) const;

    /// Costs of this renderer's last frame.
    const RenderStats& stats() const { return stats_; }
    /// Costs of the last frame any renderer drew.
    static const RenderStats& LastFrame();

    /// When on, textures that are not `dynamic` drop their CPU pixels once uploaded. Only for a
    /// run with one renderer for its whole life (the game's window loop): another context could
    /// not upload them again. Default off.
    static void ReleaseUploadedPixels(bool release);

    /// The colours of the pixel art set (at most 32), as 0..1 RGB.
    static const std::vector<glm::vec3>& Palette();

    /// GL state of the renderer (engine-private, in engine/render/gl).
    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    RenderStats stats_;
};

}  // namespace lf
