// Lines and particles: camera-facing quads built on the CPU each frame, one draw per blend mode.
#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/gl/RendererImpl.h"

namespace lf {

namespace {
// Nine floats per vertex: position 3, uv 2, colour 4. Flush divides by the same 9, and the
// attribute layout of effectVao has to agree with it.
void PushVertex(std::vector<float>& v, const glm::vec3& p, glm::vec2 uv, const glm::vec4& c) {
    v.insert(v.end(), {p.x, p.y, p.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
}

// Two triangles a-b-c, a-c-d.
void PushQuad(std::vector<float>& v, const glm::vec3 corners[4], const glm::vec4& c) {
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i : {0, 1, 2, 0, 2, 3}) PushVertex(v, corners[i], uv[i], c);
}

// Draws what has gathered with the blend state and uniforms set at that moment, then empties the
// vector for the next batch. The caller must have the program, effectVao and effectVbo bound.
void Flush(std::vector<float>& v, int& drawn) {
    int count = int(v.size() / 9);
    if (count == 0) return;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, count);
    gl::CountDraw(count / 3);
    drawn += count;
    v.clear();
}
}  // namespace

void FrameRenderer::Impl::DrawEffects(const Camera& camera, const glm::mat4& viewProj, bool pixel) {
    if (frame.lines.empty() && frame.particles.empty()) return;
    const uint32_t mask = uint32_t(camera.cullingMask);
    const glm::vec3 camPos = camera.transform().position();
    const glm::vec3 right = camera.transform().right();
    const glm::vec3 up = camera.transform().up();

    gl::ShaderProgram& p = Effect(pixel);
    p.Use();
    p.Set("uViewProj", viewProj);
    glBindVertexArray(effectVao);
    glBindBuffer(GL_ARRAY_BUFFER, effectVbo);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Depth is tested but not written: solid geometry still hides effects, while effects do not
    // cut holes in one another. The mask must be restored at the end, because it also blocks depth
    // clears.
    glDepthMask(GL_FALSE);
    int drawn = 0;

    // Lines: solid, blended by alpha.
    p.Set("uRound", 0);
    // Alpha has its own factors so the target keeps its coverage: alpha 0.5 over an opaque pixel
    // gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const LineRenderer* line : frame.lines) {
        if (!(mask & (1u << (unsigned(line->gameObject().layer()) & 31u)))) continue;
        if (line->positionCount() < 2) continue;
        glm::vec3 a = line->WorldPosition(0), b = line->WorldPosition(1);
        glm::vec3 along = b - a;
        // The cross product is perpendicular to both the line and the direction to the camera, so
        // widening along it turns the ribbon's flat face to the viewer.
        glm::vec3 side = glm::cross(along, camPos - (a + b) * 0.5f);
        float len = glm::length(side);
        // The length falls to zero when both points coincide or the camera looks straight along
        // the line; dividing by it below would give useless corners.
        if (len < 1e-6f) continue;
        side *= line->width * 0.5f / len;
        glm::vec4 c = line->color.vec();
        auto& mats = line->drawMaterials();
        if (!mats.empty() && mats[0]) {
            c *= mats[0]->color.vec();
            Color e = mats[0]->emission();
            c += glm::vec4(e.r, e.g, e.b, 0.0f);
        }
        const glm::vec3 corners[4] = {a - side, b - side, b + side, a + side};
        PushQuad(effectVertices, corners, c);
    }
    Flush(effectVertices, drawn);

    // Particles: additive ones glow, others blend; soft dots in HD, hard squares in pixel art.
    p.Set("uRound", 1);
    // Blend state holds for a whole draw call, so particles are gathered by mode: blended ones
    // first, additive ones on top.
    for (int pass = 0; pass < 2; ++pass) {
        bool additive = pass == 1;
        for (const ParticleSystem* ps : frame.particles) {
            if (ps->additive != additive) continue;
            if (!(mask & (1u << (unsigned(ps->gameObject().layer()) & 31u)))) continue;
            glm::vec3 r = right * (ps->size * 0.5f), u = up * (ps->size * 0.5f);
            for (const Particle& q : ps->particles()) {
                // Age 1 of lifetime 4 gives t = 0.25, three quarters of the start colour. A zero
                // lifetime counts as finished and takes the end colour, avoiding a division by
                // zero.
                float t = q.lifetime > 0.0f ? std::clamp(q.age / q.lifetime, 0.0f, 1.0f) : 1.0f;
                glm::vec4 c = glm::mix(ps->color.vec(), ps->endColor.vec(), t);
                const glm::vec3 corners[4] = {q.position - r - u, q.position + r - u, q.position + r + u,
                                              q.position - r + u};
                PushQuad(effectVertices, corners, c);
            }
        }
        if (additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        Flush(effectVertices, drawn);
    }

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

}  // namespace lf
