#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/Targets.h"

namespace lf::gl {

/// A mesh on the GPU: one interleaved vertex buffer (position, normal, uv, bone) and indices.
struct GpuMesh : Mesh::GpuState {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    uint32_t version = 0;
    uint64_t context = 0;
    ~GpuMesh() override;
};

/// A texture on the GPU.
struct GpuTexture : Texture::GpuState {
    GLuint id = 0;
    uint32_t version = 0;
    Texture::Filter filter = Texture::Filter::Linear;
    uint64_t context = 0;
    ~GpuTexture() override;
};

/// A render texture on the GPU: the colour texture that is sampled (with a depth buffer for
/// drawing into it straight), plus the multisampled target of HD with MSAA and the low-resolution
/// scene target of the pixel art set, both resolved into it.
struct GpuRenderTexture : Texture::GpuState {
    ColorTarget resolved, multisampled, pixelScene;
    GLint sampling = 0;  ///< the filter last set on the resolved texture
    uint64_t context = 0;
};

/// The render texture's GPU targets, made when missing or from another context; the resolved
/// target is sized for the current art set (RenderTexture::RenderSize) and starts transparent.
GpuRenderTexture& Targets(const RenderTexture& texture);

/// The mesh's GPU copy, made or refreshed when missing, from another context or outdated.
GpuMesh& Upload(const Mesh& mesh);
/// The texture's GPU copy, refreshed when its pixels (`version`) or filter changed. For a
/// RenderTexture, its resolved colour texture (sampled nearest in the pixel art set).
GLuint Upload(const Texture& texture);
/// When on, textures that are not `dynamic` drop their CPU pixels once uploaded. Only for a
/// run with one renderer for its whole life (the game's window loop): another context could not
/// upload them again. Default off.
void ReleaseUploadedPixels(bool release);

}  // namespace lf::gl
