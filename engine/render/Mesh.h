#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Asset.h"

namespace lf {

/// An axis-aligned box (local or world space).
struct Bounds {
    /// Lowest corner, meters.
    glm::vec3 min{0.0f};
    /// Highest corner, meters.
    glm::vec3 max{0.0f};
    /// Middle of the box.
    glm::vec3 center() const { return (min + max) * 0.5f; }
    /// Extent along each axis.
    glm::vec3 size() const { return max - min; }
    /// The box around this one transformed by `m`.
    Bounds Transformed(const glm::mat4& m) const;
    /// Grows to hold `other`.
    void Encapsulate(const Bounds& other);
};

/// Triangle geometry: per-vertex positions, normals, texture coordinates and (for skinned
/// meshes) the index of the one bone each vertex follows; triangles as index triples.
/// Built-in shapes are available as "Builtin/Box", "Builtin/Sphere", "Builtin/Capsule",
/// "Builtin/Cylinder", "Builtin/Plane" and "Builtin/Quad"; files load from ".mesh.json".
class Mesh : public Asset {
public:
    /// Positions in meters, local space.
    std::vector<glm::vec3> vertices;
    /// Unit normals, one per vertex.
    std::vector<glm::vec3> normals;
    /// Texture coordinates, one per vertex (may be empty).
    std::vector<glm::vec2> uv;
    /// Bone index of each vertex into the skinned renderer's bone list (empty: not skinned).
    std::vector<uint16_t> boneIndices;
    /// For each bone, the matrix from mesh space to that bone's space at bind time (inverse
    /// of the bone's pose relative to the mesh). Empty: the renderer binds to the bones' pose
    /// when it wakes.
    std::vector<glm::mat4> bindposes;
    /// Three indices per triangle, counter-clockwise seen from the front.
    std::vector<uint32_t> triangles;

    /// Local bounding box (RecalculateBounds keeps it current).
    const Bounds& bounds() const { return bounds_; }
    /// Recomputes the bounding box from the vertices.
    void RecalculateBounds();
    /// Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    /// Call after changing any array, so the GPU copy is refreshed.
    void MarkChanged() { ++version; }

    /// Bumped on every change of the arrays.
    uint32_t version = 1;

    /// GPU-side state owned by the renderer (opaque here).
    struct GpuState {
        virtual ~GpuState() = default;
    };
    /// The renderer's copy of the arrays (made on first draw).
    mutable std::unique_ptr<GpuState> gpu;

private:
    Bounds bounds_;
};

}  // namespace lf
