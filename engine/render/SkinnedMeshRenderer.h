#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace lf {

/// Draws a mesh whose vertices follow bone transforms (rigid skinning: each vertex follows the
/// one bone named by the mesh's `boneIndices`). A vertex is placed at
/// bones[i].localToWorld * bindposes[i] * vertex, so the renderer's own transform does not move it.
class SkinnedMeshRenderer : public Renderer {
public:
    /// The mesh with per-vertex bone indices.
    std::shared_ptr<Mesh> sharedMesh;
    /// The bones, indexed by the mesh's bone indices.
    std::vector<Ref<Transform>> bones;
    /// The bone the whole mesh hangs from (bounds follow it); may be empty.
    Ref<Transform> rootBone;

    /// Takes the bones' current pose as the bind pose (used when the mesh has no bindposes).
    /// Renderers from content bind when they wake; code that sets `bones` later calls this
    /// once the bones are in their rest pose. Without either, the first use binds.
    void Bind() { CaptureBindposes(); }
    /// Mesh space to world space for every bone (identity for a missing bone).
    void BoneMatrices(std::vector<glm::mat4>& out) const;
    /// The skinned vertices and normals in this renderer's local space (like a snapshot of
    /// what is drawn); `out` gets the mesh's triangles and uvs as well.
    void BakeMesh(Mesh& out) const;
    /// A loose world box: the mesh's box under every bone.
    Bounds bounds() const override;

    /// Binds to the bones' pose when the mesh has no bind poses.
    void Awake() override;

private:
    // Bind poses captured from the bones when the mesh has none: mesh space to bone space.
    void CaptureBindposes() const;
    mutable std::vector<glm::mat4> capturedBindposes_;
};

}  // namespace lf
