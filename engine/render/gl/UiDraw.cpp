// The UI producers' draw list over the finished 3D view, in window pixels.
#include "engine/render/Texture.h"
#include "engine/render/UiRenderHooks.h"
#include "engine/render/gl/GpuResources.h"
#include "engine/render/gl/RendererImpl.h"

namespace lf {

// Collects the batches afresh, packs them into one vertex buffer and draws each as a range of it,
// in list order, so later batches cover earlier ones.
void FrameRenderer::Impl::DrawUi(glm::ivec2 size) {
    UiRenderHooks::Fill(uiList);
    uiList.screenSize = glm::vec2(size);
    size_t total = 0;
    for (auto& b : uiList.batches) total += b.vertices.size();
    if (total == 0) return;

    uiVertices.clear();
    // Eight floats per vertex: position 2, uv 2, colour 4.
    uiVertices.reserve(total * 8);
    for (auto& b : uiList.batches)
        for (auto& v : b.vertices)
            uiVertices.insert(uiVertices.end(), {v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.r,
                                                 v.color.g, v.color.b, v.color.a});
    ui.Use();
    ui.Set("uScreenSize", glm::vec2(size));
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uiVertices.size() * sizeof(float)), uiVertices.data(),
                 GL_STREAM_DRAW);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Colour blends by source alpha, while alpha accumulates as coverage: 0.5 over 0.5 gives 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    GLint first = 0;
    for (auto& b : uiList.batches) {
        GLsizei n = GLsizei(b.vertices.size());
        if (n == 0) continue;
        // A batch without a texture binds the white one, so the same shader serves both cases.
        glBindTexture(GL_TEXTURE_2D, b.texture ? gl::Upload(*b.texture) : whiteTexture);
        glDrawArrays(GL_TRIANGLES, first, n);
        gl::CountDraw(n / 3);
        // Empty batches add no vertices, so skipping them keeps this offset right.
        first += n;
    }
    glDisable(GL_BLEND);
    // The depth mask also gates depth clears, so it must be on again before the next one.
    glDepthMask(GL_TRUE);
}

}  // namespace lf
