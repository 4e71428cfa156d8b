// The 3D passes of a frame: the directional light's shadow map, the sky and the lit meshes.
#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GpuResources.h"
#include "engine/render/gl/RendererImpl.h"
#include "engine/render/gl/Shaders.h"

namespace lf {

namespace {
// One shared instance with a fixed address, so DrawItems, which tells materials apart by address,
// sees all items without a material as using the same one.
const Material& DefaultMaterial() {
    static const Material m;
    return m;
}
const Material& MaterialOf(const gl::DrawItem& item) {
    return item.material ? *item.material : DefaultMaterial();
}

// The caller has already bound the program and set its uniforms. Draws are counted in triangles:
// 36 indices count as 12.
void DrawMesh(const gl::GpuMesh& g) {
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
    gl::CountDraw(g.indexCount / 3);
}

// The six planes of a view volume (inward normals, xyz·p + w >= 0 inside), from its matrix.
struct Frustum {
    // The planes are not normalised, so only the sign of a plane test means anything, not its size
    // as a distance.
    glm::vec4 planes[6];
    // A point is in view when -w <= x, y, z <= w in clip space. Row 3 plus row 0 of the matrix
    // gives w + x >= 0, the left plane, and the others follow in the same way. glm stores columns,
    // so the transpose is what makes t[i] a row.
    explicit Frustum(const glm::mat4& m) {
        glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
    }
    // False only when the box lies wholly outside one plane.
    bool MayContain(const Bounds& b) const {
        for (const glm::vec4& p : planes) {
            // The corner farthest along the plane's normal; if even that one is outside, the whole
            // box is. With normal (1, 0, 0), w = 5 and a box from x = -8 to -6, the corner has x =
            // -6 and -6 + 5 < 0 rejects it.
            glm::vec3 far(p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y,
                          p.z >= 0 ? b.max.z : b.min.z);
            if (glm::dot(glm::vec3(p), far) + p.w < 0.0f) return false;
        }
        // A box outside the volume but not wholly behind a single plane also gets here; that costs
        // a needless draw, never a missing mesh.
        return true;
    }
};

// Bone matrices of one skinned item, clipped to what the GPU path holds.
void SetBones(GLint location, const gl::FrameData& frame, const gl::DrawItem& item) {
    // The shader's bone array has a fixed size, hence the limit. With no bones the upload is
    // skipped and the offset is never used as an index.
    int n = std::min(item.boneCount, gl::shaders::kMaxBones);
    if (n > 0) glUniformMatrix4fv(location, n, GL_FALSE, &frame.bones[size_t(item.boneOffset)][0][0]);
}
}  // namespace

// Fills `light` for the DrawCamera calls that follow, then renders the depth map. Each early
// return leaves light.shadows at 0, so the lit shader ignores the map. Past those returns the
// shadow framebuffer and its viewport stay bound, so the caller must set its own before drawing a
// camera.
void FrameRenderer::Impl::ShadowPass(Light* l, uint32_t mask) {
    light = {};
    if (l) {
        light.direction = glm::normalize(l->transform().forward());
        light.color = glm::vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
        light.ambient = glm::vec3(l->ambientColor.r, l->ambientColor.g, l->ambientColor.b);
        light.shadowStrength = std::clamp(l->shadowStrength, 0.0f, 1.0f);
        light.bias = l->shadowBias;
    } else {
        light.color = glm::vec3(0.0f);
        light.ambient = glm::vec3(1.0f);  // no light: surfaces show their plain colour
    }
    if (!l || l->shadows == LightShadows::None) return;
    // Only casters the views can see count: a preview far off in UI space must not stretch the
    // level's shadow map (nor the level the preview's).
    Bounds b;
    // The first caster sets the box and later ones grow it, so the initial value of b never takes
    // part.
    bool anyCaster = false;
    for (auto& item : frame.items) {
        if (!item.castShadows || !(item.layerBit & mask)) continue;
        if (anyCaster)
            b.Encapsulate(item.bounds);
        else
            b = item.bounds;
        anyCaster = true;
    }
    if (!anyCaster) return;
    const bool pixel = RenderSettings::style() == RenderStyle::Pixel;
    // The values are those the lit shader tests in uShadows. The pixel style gets hard shadows
    // even from a soft light.
    light.shadows = (l->shadows == LightShadows::Soft && !pixel) ? 2 : 1;

    // Fit an orthographic box around every shadow caster, seen along the light.
    glm::vec3 centre = b.center();
    // Half the box's diagonal plus a margin: a size of (6, 8, 0) gives 10 / 2 + 0.5 = 5.5, which
    // puts the eye 11 units from the centre. The margin also keeps eye and centre apart for a box
    // of no size, where lookAt would have no direction.
    float radius = glm::length(b.size()) * 0.5f + 0.5f;
    // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light
    // uses Z instead.
    glm::vec3 up = std::abs(light.direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(centre - light.direction * radius * 2.0f, centre, up);
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner: i = 5 takes max x, min y and max z.
        glm::vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                         (i & 4) ? b.max.z : b.min.z);
        glm::vec3 v = glm::vec3(view * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // The view looks along -Z, so the nearest corner has the largest z and the signs flip. Corners
    // from z = -16 to -6 give a near plane of 5.5 and a far plane of 16.5.
    glm::mat4 proj =
        glm::ortho(lo.x - 0.1f, hi.x + 0.1f, lo.y - 0.1f, hi.y + 0.1f, -hi.z - 0.5f, -lo.z + 0.5f);
    light.viewProj = proj * view;

    const int mapSize = pixel ? 512 : RenderQuality::Step(RenderQuality::current()).shadowMapSize;
    shadowMap.Ensure(mapSize);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap.fbo());
    glViewport(0, 0, mapSize, mapSize);
    // glClear obeys the depth mask, so writes must be on before the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // The light's view keeps handedness (unlike the cameras' mirrored one): fronts are CCW.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    // Pushes the stored depths slightly away from the light, more on steep slopes, so lit surfaces
    // do not shadow themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    int bound = -1;
    const gl::DrawItem* previous = nullptr;
    for (auto& item : frame.items) {
        // A renderer with several materials lists its mesh several times; it casts once.
        bool sameAsPrevious = previous && previous->mesh == item.mesh && previous->model == item.model &&
                              previous->boneOffset == item.boneOffset;
        // Moves on for skipped items too, so only neighbours in the list are compared.
        previous = &item;
        if (!item.castShadows || !(item.layerBit & mask) || sameAsPrevious || MaterialOf(item).transparent())
            continue;
        int v = item.boneOffset >= 0 ? 1 : 0;
        gl::DepthProgram& p = Depth(v);
        // Uniforms belong to the program, so the light matrix is sent again on each switch between
        // the skinned and the rigid one.
        if (bound != v) {
            p.program.Use();
            glUniformMatrix4fv(p.lightViewProj, 1, GL_FALSE, &light.viewProj[0][0]);
            bound = v;
        }
        if (v)
            SetBones(p.bones, frame, item);
        else
            glUniformMatrix4fv(p.model, 1, GL_FALSE, &item.model[0][0]);
        DrawMesh(gl::Upload(*item.mesh));
    }
    // Left on, the offset would also shift the depths of the camera's meshes.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws one screen-covering triangle whose corners the vertex shader makes from gl_VertexID; the
// core profile still needs a vertex array bound, hence the empty one. Run it after the opaque
// meshes.
void FrameRenderer::Impl::DrawSky(const Camera& camera, const glm::mat4& viewProj) {
    sky.Use();
    sky.Set("uInvViewProj", glm::inverse(viewProj));
    sky.Set("uTop", glm::vec3(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b));
    sky.Set("uHorizon", glm::vec3(camera.horizonColor.r, camera.horizonColor.g, camera.horizonColor.b));
    // At the far plane with the depth test on: only pixels no mesh covered are shaded.
    glEnable(GL_DEPTH_TEST);
    // The sky's depth is exactly 1.0, the same as the cleared buffer, so GL_LESS would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // The triangle is counter-clockwise while the cameras treat clockwise as the front, so culling
    // would remove it.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    gl::CountDraw(1);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Needs `light` from a ShadowPass whose mask covers this camera's layers. The order matters:
// opaque meshes fill the depth buffer, the sky takes what is left, then effects and transparent
// meshes go over both.
void FrameRenderer::Impl::DrawCamera(Camera& camera, float aspect, bool pixel) {
    glm::mat4 viewProj = camera.ProjectionFor(aspect) * camera.worldToCameraMatrix();
    glm::vec3 cameraPos = camera.transform().position();

    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            // The sky is drawn after the opaque meshes, only where none covers it.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    const uint32_t mask = uint32_t(camera.cullingMask);
    const Frustum frustum(viewProj);
    // The lists hold pointers into frame.items, which must not change until both have been drawn.
    opaque.clear();
    transparent.clear();
    for (auto& item : frame.items) {
        if (!(item.layerBit & mask)) continue;
        if (!frustum.MayContain(item.bounds)) continue;  // the camera cannot see it
        (MaterialOf(item).transparent() ? transparent : opaque).push_back(&item);
    }
    // Fewer state changes: group by program, then material, then mesh.
    std::sort(opaque.begin(), opaque.end(), [](const gl::DrawItem* a, const gl::DrawItem* b) {
        bool sa = a->boneOffset >= 0, sb = b->boneOffset >= 0;
        // Rigid items come before skinned ones. The address comparisons below only bring equal
        // materials and meshes together; their order has no meaning.
        if (sa != sb) return sb;
        if (a->material != b->material) return a->material < b->material;
        return a->mesh < b->mesh;
    });
    std::sort(transparent.begin(), transparent.end(), [&](const gl::DrawItem* a, const gl::DrawItem* b) {
        // Farthest first, since blending needs what lies behind to be drawn already: a centre 9
        // units away goes before one at 4.
        return glm::length(a->bounds.center() - cameraPos) > glm::length(b->bounds.center() - cameraPos);
    });

    // Set in full because ShadowPass leaves another winding and depth function behind.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);  // the camera's view is mirrored (it looks along +Z)
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawItems(opaque, viewProj, cameraPos, pixel);
    if (camera.clearFlags == CameraClearFlags::Skybox) DrawSky(camera, viewProj);
    DrawEffects(camera, viewProj, pixel);
    if (!transparent.empty()) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage builds up in the target: 0.5 over 0.5 gives
        // 0.5 + 0.5 * 0.5 = 0.75, where GL_SRC_ALPHA would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent meshes are still hidden by opaque ones but do not hide each other.
        glDepthMask(GL_FALSE);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glEnable(GL_DEPTH_TEST);
        DrawItems(transparent, viewProj, cameraPos, pixel);
        // The next depth clear would do nothing with writes left off.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

// Sends uniforms at three rates: camera and light once per program, material values when the
// material or program changes, and the transform for each item. Items sorted by program and
// material therefore cost the fewest calls.
void FrameRenderer::Impl::DrawItems(const std::vector<const gl::DrawItem*>& items, const glm::mat4& viewProj,
                                    const glm::vec3& cameraPos, bool pixel) {
    if (items.empty()) return;
    // A program keeps its uniforms while another is in use, so coming back to it within this call
    // needs no second upload.
    bool prepared[4] = {false, false, false, false};
    int bound = -1;
    const Material* lastMaterial = nullptr;
    bool materialSet = false;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, light.shadows ? shadowMap.texture() : 0);
    // Unit 0 must be active again, as the material textures below are bound to the active unit.
    glActiveTexture(GL_TEXTURE0);
    // The size of one shadow texel in texture coordinates, about 0.002 for a 512 map.
    const glm::vec2 texel(shadowMap.size() > 0 ? 1.0f / float(shadowMap.size()) : 0.0f);
    for (const gl::DrawItem* item : items) {
        int v = (item->boneOffset >= 0 ? 1 : 0) | (pixel ? 2 : 0);
        gl::LitProgram& p = Lit(v);
        if (bound != v) {
            p.program.Use();
            bound = v;
            // The new program has not received this material's values, even if the material itself
            // stays the same.
            materialSet = false;
            if (!prepared[v]) {
                glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &viewProj[0][0]);
                glUniformMatrix4fv(p.lightViewProj, 1, GL_FALSE, &light.viewProj[0][0]);
                glUniform1f(p.shadowBias, light.bias);
                glUniform3fv(p.lightDir, 1, &light.direction[0]);
                glUniform3fv(p.lightColor, 1, &light.color[0]);
                glUniform3fv(p.ambient, 1, &light.ambient[0]);
                glUniform1f(p.shadowStrength, light.shadowStrength);
                glUniform2fv(p.shadowTexel, 1, &texel[0]);
                glUniform3fv(p.cameraPos, 1, &cameraPos[0]);
                prepared[v] = true;
            }
        }
        // Sent per item because items sharing a material can differ in whether they receive
        // shadows.
        glUniform1i(p.shadows, item->receiveShadows ? light.shadows : 0);
        const Material& m = MaterialOf(*item);
        if (!materialSet || &m != lastMaterial) {
            glUniform4f(p.color, m.color.r, m.color.g, m.color.b, m.color.a);
            Color e = m.emission();
            glUniform3f(p.emission, e.r, e.g, e.b);
            glUniform1f(p.smoothness, std::clamp(m.smoothness, 0.0f, 1.0f));
            glUniform1i(p.unlit, m.shader == ShaderKind::Unlit ? 1 : 0);
            glUniform1i(p.hasTexture, m.mainTexture ? 1 : 0);
            glBindTexture(GL_TEXTURE_2D, m.mainTexture ? gl::Upload(*m.mainTexture) : whiteTexture);
            lastMaterial = &m;
            materialSet = true;
        }
        // Bone matrices lead straight to world space and also turn the normals, so skinned items
        // need neither model nor normal matrix.
        if (item->boneOffset >= 0) {
            SetBones(p.bones, frame, *item);
        } else {
            glUniformMatrix4fv(p.model, 1, GL_FALSE, &item->model[0][0]);
            glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, &item->normalMatrix[0][0]);
        }
        DrawMesh(gl::Upload(*item->mesh));
    }
}

}  // namespace lf
