#pragma once

#include "engine/physics/Collider.h"

namespace lf {

/// A sphere collider; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
public:
    /// Centre of the sphere in local space (meters); default (0, 0, 0).
    const glm::vec3& center() const { return center_; }
    void center(const glm::vec3& value);
    /// Radius in local space (meters); default 0.5.
    float radius() const { return radius_; }
    void radius(float value);

    ColliderShape shape() const override;

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace lf
