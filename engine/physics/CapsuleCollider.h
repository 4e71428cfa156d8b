#pragma once

#include "engine/physics/Collider.h"

namespace lf {

/// A capsule collider: a cylinder with hemispherical caps along one local axis.
class CapsuleCollider : public Collider {
public:
    /// Centre of the capsule in local space (meters); default (0, 0, 0).
    const glm::vec3& center() const { return center_; }
    void center(const glm::vec3& value);
    /// Radius of the caps and the cylinder (meters); default 0.5.
    float radius() const { return radius_; }
    void radius(float value);
    /// Length end to end, caps included (meters); default 2. Shorter than two radii makes a sphere.
    float height() const { return height_; }
    void height(float value);
    /// Axis of the capsule: 0 X, 1 Y, 2 Z; default 1.
    int direction() const { return direction_; }
    void direction(int value);

    ColliderShape shape() const override;

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace lf
