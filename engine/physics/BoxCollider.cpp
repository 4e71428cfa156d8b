/*
 * Stores a box's centre and size, exposes both as registered properties, and hands them to the
 * physics world as a ColliderShape.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/assets/Registry.h"

namespace lf {

namespace {
const auto kRegistration = Register<BoxCollider>("BoxCollider")
                               .Base<Collider>()
                               .Property<glm::vec3>("center", &BoxCollider::center, &BoxCollider::center)
                               .Range(-100000, 100000)
                               .Property<glm::vec3>("size", &BoxCollider::size, &BoxCollider::size)
                               .Range(0, 100000);
}  // namespace

void BoxCollider::center(const glm::vec3& value) {
    center_ = value;
    ShapeChanged();
}

// The value is stored before ShapeChanged, so a rebuild that calls shape() sees the new size.
void BoxCollider::size(const glm::vec3& value) {
    size_ = value;
    ShapeChanged();
}

// Unscaled local values; radius, height and direction keep their defaults, which a box doesn't
// use.
ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center_;
    s.size = size_;
    return s;
}

}  // namespace lf
