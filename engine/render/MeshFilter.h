#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace lf {

/// Holds the mesh a MeshRenderer on the same object draws (content: "mesh": "Builtin/Box").
class MeshFilter : public Component {
public:
    /// The mesh, shared with other filters (default nullptr: nothing is drawn).
    std::shared_ptr<Mesh> sharedMesh;
    /// The same mesh (an alias kept for readability at call sites).
    std::shared_ptr<Mesh> mesh() const { return sharedMesh; }
    void mesh(std::shared_ptr<Mesh> value) { sharedMesh = std::move(value); }
};

}  // namespace lf
