/*
 * Exposes the collider's point list and convex flag as properties, and describes the points as a
 * convex hull for the physics world.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/assets/Registry.h"
#include "engine/core/Log.h"

namespace lf {

namespace {
const auto kRegistration =
    Register<MeshCollider>("MeshCollider")
        .Base<Collider>()
        .Property<std::vector<glm::vec3>>("vertices", &MeshCollider::vertices, &MeshCollider::vertices)
        .Property<bool>("convex", &MeshCollider::convex, &MeshCollider::convex);
}  // namespace

void MeshCollider::vertices(std::vector<glm::vec3> value) {
    vertices_ = std::move(value);
    ShapeChanged();
}

void MeshCollider::convex(bool value) {
    // Needs no ShapeChanged: shape() describes the same hull for either value, and the flag only
    // decides whether it logs a warning.
    convex_ = value;
}

ColliderShape MeshCollider::shape() const {
    if (!convex_)
        Log::Warning(
            fmt::format("MeshCollider on '{}': concave meshes are not supported; using the convex hull of "
                        "its vertices",
                        name()));
    ColliderShape s;
    s.kind = ColliderShape::Kind::ConvexHull;
    // Points at the member rather than copying it, so the description must not outlive this
    // collider.
    s.points = &vertices_;
    return s;
}

}  // namespace lf
