#pragma once

#include "engine/render/Renderer.h"

namespace lf {

class MeshFilter;

/// Draws the mesh of the MeshFilter on the same object with the renderer's materials.
class MeshRenderer : public Renderer {
public:
    /// The mesh to draw (from the object's MeshFilter), or nullptr.
    const Mesh* drawMesh() const;
    /// The mesh's box in world space.
    Bounds bounds() const override;
};

}  // namespace lf
