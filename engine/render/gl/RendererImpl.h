#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/FrameRenderer.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/gl/FrameData.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/Targets.h"

namespace lf {
class Camera;
class Light;
}  // namespace lf

namespace lf::gl {

/// Uniform locations of one lit program.
struct LitProgram {
    ShaderProgram program;
    GLint model, normalMatrix, viewProj, lightViewProj, shadowBias, bones;
    GLint color, emission, smoothness, unlit, hasTexture, texture;
    GLint lightDir, lightColor, ambient, shadowStrength, shadows, shadowMap, shadowTexel, cameraPos;
    void Locate();
};

struct DepthProgram {
    ShaderProgram program;
    GLint model, lightViewProj, bones;
    void Locate();
};

/// Per-frame light values shared by every lit draw.
struct LightState {
    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    glm::vec3 color{1.0f};
    glm::vec3 ambient{0.5f};
    float shadowStrength = 0.0f;
    float bias = 0.04f;
    int shadows = 0;  // 0 none, 1 hard, 2 soft
    glm::mat4 viewProj{1.0f};
};

}  // namespace lf::gl

namespace lf {

struct FrameRenderer::Impl {
    gl::GlslTarget target = gl::GlslTarget::Gl33;
    uint64_t context = 0;
    gl::LitProgram lit[4];  // bit 0 skinned, bit 1 pixel
    gl::DepthProgram depth[2];
    gl::ShaderProgram sky, effect[2], ui, palette;
    GLuint emptyVao = 0, effectVao = 0, effectVbo = 0, uiVao = 0, uiVbo = 0, whiteTexture = 0;
    gl::ShadowMap shadowMap;
    gl::ColorTarget msaaTarget, pixelTarget, paletteTarget;
    /// The HD view below window resolution (quality steps with a render scale under 1).
    gl::ColorTarget scaledTarget;
    gl::FrameData frame;
    gl::LightState light;
    UiDrawList uiList;
    std::vector<float> effectVertices;
    std::vector<float> uiVertices;
    std::vector<const gl::DrawItem*> opaque, transparent;
    bool reportedGlError = false;

    void Build();
    /// The programs, built on first use.
    gl::LitProgram& Lit(int variant);
    gl::DepthProgram& Depth(int variant);
    gl::ShaderProgram& Effect(bool pixel);
    gl::ShaderProgram& PaletteProgram();
    void Release();
    /// The light values of views that see `mask`, and the shadow map of the casters on it.
    void ShadowPass(Light* light, uint32_t mask);
    /// One camera into the bound framebuffer (its viewport set), with its clear flags.
    void DrawCamera(Camera& camera, float aspect, bool pixel);
    /// A camera with a target texture: its own light and shadows, drawn into the texture the
    /// way the art set draws the level (multisampled and resolved, or low-res and palette-mapped).
    void DrawToTexture(Camera& camera, bool pixel);
    void DrawSky(const Camera& camera, const glm::mat4& viewProj);
    void DrawItems(const std::vector<const gl::DrawItem*>& items, const glm::mat4& viewProj,
                   const glm::vec3& cameraPos, bool pixel);
    void DrawEffects(const Camera& camera, const glm::mat4& viewProj, bool pixel);
    void DrawUi(glm::ivec2 size);
    void PalettePass(glm::ivec2 size);
    /// Binds the framebuffer the HD view draws into at this quality step; returns its size.
    glm::ivec2 BeginHdView(glm::ivec2 windowSize);
    /// Resolves and upscales the HD view into the window's framebuffer.
    void EndHdView(glm::ivec2 viewSize, glm::ivec2 windowSize);
    /// Maps `source` to the palette into `destination` (a framebuffer of `size`).
    void PaletteInto(GLuint source, GLuint destination, glm::ivec2 size);
};

}  // namespace lf
