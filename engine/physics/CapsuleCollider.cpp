/*
 * Stores a capsule's dimensions and axis, exposes them as registered properties, and describes
 * them to the physics world as a ColliderShape. Each setter stores its value first and then
 * reports the change.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/assets/Registry.h"

namespace lf {

namespace {
const auto kRegistration =
    Register<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Property<glm::vec3>("center", &CapsuleCollider::center, &CapsuleCollider::center)
        .Property<float>("radius", &CapsuleCollider::radius, &CapsuleCollider::radius)
        .Range(0, 100000)
        .Property<float>("height", &CapsuleCollider::height, &CapsuleCollider::height)
        .Range(0, 100000)
        .Property<int>("direction", &CapsuleCollider::direction, &CapsuleCollider::direction);
}  // namespace

void CapsuleCollider::center(const glm::vec3& value) {
    center_ = value;
    ShapeChanged();
}

void CapsuleCollider::radius(float value) {
    radius_ = value;
    ShapeChanged();
}

// Stored as given, with no check against the radius: radius 0.5 and height 0.6 are both kept,
// although the two caps alone need 1.0.
void CapsuleCollider::height(float value) {
    height_ = value;
    ShapeChanged();
}

void CapsuleCollider::direction(int value) {
    direction_ = value;
    ShapeChanged();
}

// Copies the fields unscaled; size keeps its default, which a capsule doesn't use.
ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

}  // namespace lf
