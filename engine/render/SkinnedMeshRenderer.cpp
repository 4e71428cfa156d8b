/*
 * Places a mesh's vertices with bone matrices that lead from mesh space to world space.
 * BoneMatrices is the hub that BakeMesh and bounds both build on. It takes the mesh's own bind
 * poses when their count matches the bones, and otherwise poses captured from the bones.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/assets/Registry.h"

namespace lf {

void SkinnedMeshRenderer::Awake() {
    if (sharedMesh && sharedMesh->bindposes.size() != bones.size()) CaptureBindposes();
}

void SkinnedMeshRenderer::CaptureBindposes() const {
    capturedBindposes_.assign(bones.size(), glm::mat4(1.0f));
    const glm::mat4& meshToWorld = transform().localToWorldMatrix();
    // Chosen so that the bone's localToWorld times this matrix equals meshToWorld at the moment of
    // capture, which leaves the mesh undeformed in that pose. A missing bone keeps the identity.
    for (size_t i = 0; i < bones.size(); ++i)
        if (Transform* b = bones[i].get()) capturedBindposes_[i] = b->worldToLocalMatrix() * meshToWorld;
}

void SkinnedMeshRenderer::BoneMatrices(std::vector<glm::mat4>& out) const {
    out.assign(bones.size(), glm::mat4(1.0f));
    const std::vector<glm::mat4>* binds = nullptr;
    if (sharedMesh && sharedMesh->bindposes.size() == bones.size()) {
        binds = &sharedMesh->bindposes;
    } else {
        // The test is on the count alone: swapping in the same number of other bones keeps the
        // earlier capture, so call Bind afterwards.
        if (capturedBindposes_.size() != bones.size()) CaptureBindposes();
        binds = &capturedBindposes_;
    }
    for (size_t i = 0; i < bones.size(); ++i)
        if (Transform* b = bones[i].get()) out[i] = b->localToWorldMatrix() * (*binds)[i];
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    out.vertices.clear();
    out.normals.clear();
    out.triangles.clear();
    out.uv.clear();
    out.boneIndices.clear();
    out.bindposes.clear();
    if (!sharedMesh) {
        out.RecalculateBounds();
        out.MarkChanged();
        return;
    }
    const Mesh& m = *sharedMesh;
    std::vector<glm::mat4> bonesToWorld;
    BoneMatrices(bonesToWorld);
    // The bone matrices end in world space. Undoing this renderer's transform lets a caller draw
    // the result with localToWorldMatrix and still land where the bones put it.
    const glm::mat4 worldToLocal = transform().worldToLocalMatrix();
    out.vertices.resize(m.vertices.size());
    out.normals.resize(m.vertices.size());
    for (size_t v = 0; v < m.vertices.size(); ++v) {
        // A vertex without an index follows bone 0. An index past the last bone gets the identity,
        // so its position is read as world space.
        size_t bone = v < m.boneIndices.size() ? m.boneIndices[v] : 0;
        glm::mat4 toLocal =
            worldToLocal * (bone < bonesToWorld.size() ? bonesToWorld[bone] : glm::mat4(1.0f));
        out.vertices[v] = glm::vec3(toLocal * glm::vec4(m.vertices[v], 1.0f));
        glm::vec3 n = v < m.normals.size() ? m.normals[v] : glm::vec3(0, 1, 0);
        // The inverse transpose keeps normals perpendicular to the surface under uneven scale. It
        // also changes their length, hence the division below.
        n = glm::mat3(glm::transpose(glm::inverse(toLocal))) * n;
        float len = glm::length(n);
        out.normals[v] = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
    }
    out.uv = m.uv;
    out.triangles = m.triangles;
    out.RecalculateBounds();
    out.MarkChanged();
}

Bounds SkinnedMeshRenderer::bounds() const {
    glm::vec3 p = transform().position();
    if (!sharedMesh) return {p, p};
    std::vector<glm::mat4> mats;
    BoneMatrices(mats);
    if (mats.empty()) return sharedMesh->bounds().Transformed(transform().localToWorldMatrix());
    // Every bone may hold any part of the mesh as far as we know cheaply: the union of the
    // mesh box under each bone is a safe (loose) box.
    Bounds b = sharedMesh->bounds().Transformed(mats[0]);
    for (size_t i = 1; i < mats.size(); ++i) b.Encapsulate(sharedMesh->bounds().Transformed(mats[i]));
    return b;
}

namespace {
const auto reg = Register<SkinnedMeshRenderer>("SkinnedMeshRenderer")
                     .Base<Renderer>()
                     .Field("mesh", &SkinnedMeshRenderer::sharedMesh)
                     .Field("bones", &SkinnedMeshRenderer::bones)
                     .Field("rootBone", &SkinnedMeshRenderer::rootBone);
}  // namespace

}  // namespace lf
