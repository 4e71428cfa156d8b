/*
 * Exposes the sphere's center and radius as properties and copies them, in local space and
 * unscaled, into the shape description. Both setters store the value before calling ShapeChanged,
 * so a shape read from then on has the new one.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/assets/Registry.h"

namespace lf {

namespace {
const auto kRegistration =
    Register<SphereCollider>("SphereCollider")
        .Base<Collider>()
        .Property<glm::vec3>("center", &SphereCollider::center, &SphereCollider::center)
        .Property<float>("radius", &SphereCollider::radius, &SphereCollider::radius)
        .Range(0, 100000);
}  // namespace

void SphereCollider::center(const glm::vec3& value) {
    center_ = value;
    ShapeChanged();
}

void SphereCollider::radius(float value) {
    radius_ = value;
    ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
}

}  // namespace lf
