/*
 * Turns the scene into flat lists that the drawing code can read without walking objects again.
 * Collect empties the previous frame's lists, sorts each active component into its list by type,
 * and finally orders the cameras. Skinned meshes either add their matrices to one shared bone
 * array or, above the shader's limit, are baked into meshes cached between frames.
 */
#include "engine/render/gl/FrameData.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gl/Shaders.h"

namespace lf::gl {

// Leaves `baked` and `frameNumber` alone: Collect reuses the cached meshes and compares their
// stamps with the running number.
void FrameData::Clear() {
    items.clear();
    bones.clear();
    lines.clear();
    particles.clear();
    cameras.clear();
    textureCameras.clear();
    lights.clear();
}

namespace {
void AddItems(FrameData& out, const Renderer& r, const Mesh* mesh, const glm::mat4& model, int boneOffset,
              int boneCount, const Bounds& bounds) {
    if (!mesh || mesh->triangles.empty()) return;
    DrawItem item;
    item.mesh = mesh;
    item.model = model;
    item.normalMatrix = glm::mat3(glm::transpose(glm::inverse(model)));
    item.boneOffset = boneOffset;
    item.boneCount = boneCount;
    item.layerBit = 1u << (unsigned(r.gameObject().layer()) & 31u);
    item.castShadows = r.castShadows;
    item.receiveShadows = r.receiveShadows;
    item.bounds = bounds;
    auto& mats = r.drawMaterials();
    // A renderer gives one item per material, each naming the whole mesh: three materials make
    // three items. An empty list still gives one, or the mesh would vanish.
    if (mats.empty()) {
        item.material = nullptr;  // drawn with the default white material
        out.items.push_back(item);
    }
    for (auto& m : mats) {
        item.material = m.get();
        out.items.push_back(item);
    }
}

bool ByDepth(const Camera* a, const Camera* b) {
    return a->depth < b->depth;
}
}  // namespace

void Collect(Scene& scene, FrameData& out) {
    out.Clear();
    ++out.frameNumber;
    std::vector<glm::mat4> scratch;
    scene.VisitComponents(false, [&](Component& c) {
        if (!c.isActiveAndEnabled()) return false;
        if (auto* mr = dynamic_cast<MeshRenderer*>(&c)) {
            const Mesh* mesh = mr->drawMesh();
            if (mesh) AddItems(out, *mr, mesh, mr->transform().localToWorldMatrix(), -1, 0, mr->bounds());
        } else if (auto* sr = dynamic_cast<SkinnedMeshRenderer*>(&c)) {
            if (sr->sharedMesh && sr->bones.size() > size_t(shaders::kMaxBones)) {
                // Too many bones for the shader's array: skin on the CPU into a per-renderer mesh.
                auto& b = out.baked[sr->instanceId()];
                // Held by pointer so that the address stored in the draw items stays good when the
                // map rehashes.
                if (!b.mesh) b.mesh = std::make_unique<Mesh>();
                sr->BakeMesh(*b.mesh);
                b.frame = out.frameNumber;
                // BakeMesh returns vertices in the renderer's local space, so the model matrix is
                // needed here, unlike in the branch below.
                AddItems(out, *sr, b.mesh.get(), sr->transform().localToWorldMatrix(), -1, 0, sr->bounds());
            } else if (sr->sharedMesh) {
                sr->BoneMatrices(scratch);
                // Each mesh's matrices follow the previous ones: after a first mesh with 20 bones,
                // the second starts at offset 20. They already lead to world space, so the model
                // matrix passed is the identity.
                int offset = int(out.bones.size());
                out.bones.insert(out.bones.end(), scratch.begin(), scratch.end());
                AddItems(out, *sr, sr->sharedMesh.get(), glm::mat4(1.0f), offset, int(scratch.size()),
                         sr->bounds());
            }
        } else if (auto* lr = dynamic_cast<LineRenderer*>(&c)) {
            out.lines.push_back(lr);
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(&c)) {
            if (ps->particleCount() > 0) out.particles.push_back(ps);
        } else if (auto* cam = dynamic_cast<Camera*>(&c)) {
            (cam->targetTexture ? out.textureCameras : out.cameras).push_back(cam);
        } else if (auto* light = dynamic_cast<Light*>(&c)) {
            out.lights.push_back(light);
        }
        return false;
    });
    // A stamp older than this frame means the renderer was not baked this time, so its mesh is
    // freed.
    for (auto it = out.baked.begin(); it != out.baked.end();)
        it = it->second.frame == out.frameNumber ? std::next(it) : out.baked.erase(it);
    // A stable sort keeps cameras of equal depth in the order the scene visit found them.
    std::stable_sort(out.cameras.begin(), out.cameras.end(), ByDepth);
    std::stable_sort(out.textureCameras.begin(), out.textureCameras.end(), ByDepth);
}

Light* LightFor(const FrameData& frame, uint32_t mask) {
    for (Light* l : frame.lights)
        if (mask & (1u << (unsigned(l->gameObject().layer()) & 31u))) return l;
    return frame.lights.empty() ? nullptr : frame.lights.front();
}

}  // namespace lf::gl
