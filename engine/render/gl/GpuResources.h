#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/Gl.h"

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

/// The mesh's GPU copy, made or refreshed when missing, from another context or outdated.
GpuMesh& Upload(const Mesh& mesh);
/// The texture's GPU copy, refreshed when its pixels (`version`) or filter changed.
GLuint Upload(const Texture& texture);

}  // namespace lf::gl
