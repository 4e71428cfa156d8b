#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace lf {

/// A convex collider: the convex hull of a list of points in local space (a mesh's vertices).
/// Concave meshes are not supported; the hull of their vertices is used.
class MeshCollider : public Collider {
public:
    /// Points whose convex hull is the shape (meters, local space); at least 4 not in one plane.
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    void vertices(std::vector<glm::vec3> value);
    /// Must be true: concave meshes are built as their convex hull (with a warning); default true.
    bool convex() const { return convex_; }
    void convex(bool value);

    ColliderShape shape() const override;

private:
    std::vector<glm::vec3> vertices_;
    bool convex_ = true;
};

}  // namespace lf
