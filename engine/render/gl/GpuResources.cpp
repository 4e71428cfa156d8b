/*
 * Creates and refreshes the GL objects behind meshes, textures and render textures when they are
 * first needed. Each GPU copy hangs on its asset's `gpu` pointer and remembers the context it was
 * made in; a copy from another context is replaced. For meshes and textures, a version number then
 * decides whether the data is sent again. Calls here need the GL context to be current.
 */
#include "engine/render/gl/GpuResources.h"

#include <vector>

#include "engine/render/RenderSettings.h"

namespace lf::gl {

namespace {
bool g_releasePixels = false;
}  // namespace

// Affects later uploads: textures already on the GPU keep their pixels until their version
// changes.
void ReleaseUploadedPixels(bool release) {
    g_releasePixels = release;
}

GpuMesh::~GpuMesh() {
    // GL names mean something within their own context. A newer context may use the same numbers,
    // and deleting them there would destroy unrelated objects.
    if (context == 0 || context != CurrentContext()) return;  // the context took them along
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
}

GpuTexture::~GpuTexture() {
    if (context != 0 && context == CurrentContext()) glDeleteTextures(1, &id);
}

GpuMesh& Upload(const Mesh& mesh) {
    auto* g = dynamic_cast<GpuMesh*>(mesh.gpu.get());
    if (!g || g->context != CurrentContext()) {
        // Replacing the pointer destroys any old copy; its destructor sees the foreign context and
        // makes no GL calls.
        mesh.gpu = std::make_unique<GpuMesh>();
        g = static_cast<GpuMesh*>(mesh.gpu.get());
        g->context = CurrentContext();
        glGenVertexArrays(1, &g->vao);
        glGenBuffers(1, &g->vbo);
        glGenBuffers(1, &g->ibo);
        glBindVertexArray(g->vao);
        glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
        // The vertex array records this binding, so binding `vao` later brings the index buffer
        // with it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ibo);
        // Nine floats per vertex: position at 0, normal at 3, uv at 6, bone index at 8. The
        // packing loop below must keep the same order.
        const GLsizei stride = 9 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
        glBindVertexArray(0);
    }
    if (g->version != mesh.version) {
        const size_t n = mesh.vertices.size();
        std::vector<float> data(n * 9);
        for (size_t i = 0; i < n; ++i) {
            float* d = &data[i * 9];
            const glm::vec3& p = mesh.vertices[i];
            // Normals and uvs may be shorter than the vertex list; the gaps get an upward normal,
            // a zero uv and bone 0.
            glm::vec3 nrm = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
            glm::vec2 uv = i < mesh.uv.size() ? mesh.uv[i] : glm::vec2(0.0f);
            d[0] = p.x, d[1] = p.y, d[2] = p.z;
            d[3] = nrm.x, d[4] = nrm.y, d[5] = nrm.z;
            d[6] = uv.x, d[7] = uv.y;
            d[8] = i < mesh.boneIndices.size() ? float(mesh.boneIndices[i]) : 0.0f;
        }
        glBindVertexArray(g->vao);
        // Unlike the index buffer, the GL_ARRAY_BUFFER binding is not part of the vertex array and
        // has to be set again before the upload.
        glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.triangles.size() * sizeof(uint32_t)),
                     mesh.triangles.data(), GL_STATIC_DRAW);
        // Unbound so that a later index buffer binding elsewhere does not get recorded in this
        // mesh's vertex array.
        glBindVertexArray(0);
        g->indexCount = GLsizei(mesh.triangles.size());
        g->version = mesh.version;
    }
    return *g;
}

GpuRenderTexture& Targets(const RenderTexture& t) {
    auto* g = dynamic_cast<GpuRenderTexture*>(t.gpu.get());
    if (!g || g->context != CurrentContext()) {
        t.gpu = std::make_unique<GpuRenderTexture>();
        g = static_cast<GpuRenderTexture*>(t.gpu.get());
        g->context = CurrentContext();
    }
    // Made on first use, which may come in the middle of a pass (a material showing it): the
    // bound framebuffer is put back.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    if (g->resolved.Ensure(t.RenderSize(RenderSettings::style()), 0, true)) {
        // Shown before any camera drew into it: nothing rather than garbage.
        glBindFramebuffer(GL_FRAMEBUFFER, g->resolved.fbo());
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
        g->sampling = GL_NEAREST;  // what ColorTarget gives a new texture
    }
    return *g;
}

namespace {
GLuint SampleRenderTexture(const RenderTexture& t) {
    GpuRenderTexture& g = Targets(t);
    // The pixel style forces nearest sampling even on a texture that asks for linear.
    const bool nearest =
        t.filter == Texture::Filter::Nearest || RenderSettings::style() == RenderStyle::Pixel;
    const GLint wanted = nearest ? GL_NEAREST : GL_LINEAR;
    glBindTexture(GL_TEXTURE_2D, g.resolved.texture());
    // Filter settings stay with the GL texture, so they are sent again just when the wanted value
    // differs from the remembered one.
    if (g.sampling != wanted) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, wanted);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, wanted);
        g.sampling = wanted;
    }
    return g.resolved.texture();
}
}  // namespace

GLuint Upload(const Texture& t) {
    // Tested first because a RenderTexture is also a Texture, but its image lives in a framebuffer
    // and not in `pixels`.
    if (auto* rt = dynamic_cast<const RenderTexture*>(&t)) return SampleRenderTexture(*rt);
    auto* g = dynamic_cast<GpuTexture*>(t.gpu.get());
    if (!g || g->context != CurrentContext()) {
        t.gpu = std::make_unique<GpuTexture>();
        g = static_cast<GpuTexture*>(t.gpu.get());
        g->context = CurrentContext();
        glGenTextures(1, &g->id);
        glBindTexture(GL_TEXTURE_2D, g->id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        g->version = t.version - 1;  // force the first upload
        // Stores the opposite filter so that the check below is sure to set both parameters. GL's
        // default minifying filter expects mipmaps, and with level 0 alone the texture would be
        // incomplete.
        g->filter = t.filter == Texture::Filter::Linear ? Texture::Filter::Nearest : Texture::Filter::Linear;
    }
    glBindTexture(GL_TEXTURE_2D, g->id);
    if (g->filter != t.filter) {
        GLint f = t.filter == Texture::Filter::Nearest ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        g->filter = t.filter;
    }
    if (g->version != t.version) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // A 2x2 texture needs 16 bytes. Too few, or a zero size, uploads one magenta pixel instead
        // of reading past the end of the vector.
        bool ok = t.width > 0 && t.height > 0 && t.pixels.size() >= size_t(t.width) * size_t(t.height) * 4;
        static const uint8_t magenta[4] = {255, 0, 255, 255};  // a broken texture shows, loudly
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, ok ? t.width : 1, ok ? t.height : 1, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, ok ? t.pixels.data() : magenta);
        // Recorded for the magenta fallback too, so a broken texture is tried again once its
        // version changes and not on every draw.
        g->version = t.version;
        // After the release, whoever bumps `version` must fill `pixels` again first, or the size
        // check above fails.
        if (g_releasePixels && ok && !t.dynamic) {
            // The GPU copy is the one that draws; on the software GL both live in main memory.
            t.pixels.clear();
            // clear() alone keeps the capacity; this asks for the memory itself to be given back.
            t.pixels.shrink_to_fit();
        }
    }
    return g->id;
}

}  // namespace lf::gl
