#pragma once

#include "engine/physics/Collider.h"

namespace lf {

/// A box collider.
class BoxCollider : public Collider {
public:
    /// Centre of the box in local space (meters); default (0, 0, 0).
    const glm::vec3& center() const { return center_; }
    void center(const glm::vec3& value);
    /// Edge lengths in local space (meters); default (1, 1, 1).
    const glm::vec3& size() const { return size_; }
    void size(const glm::vec3& value);

    ColliderShape shape() const override;

private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

}  // namespace lf
