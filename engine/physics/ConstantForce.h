#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace lf {

namespace detail {
class WorldState;
}

/// Pushes the Rigidbody on its object every fixed step while enabled.
/// The push is applied by the physics world before each step (WorldState::ApplyConstantForces).
class ConstantForce : public Component {
public:
    ~ConstantForce() override;

    /// Force in world space (newtons); default 0.
    const glm::vec3& force() const { return force_; }
    void force(const glm::vec3& value) { force_ = value; }
    /// Force in the body's own axes (newtons); default 0.
    const glm::vec3& relativeForce() const { return relativeForce_; }
    void relativeForce(const glm::vec3& value) { relativeForce_ = value; }
    /// Torque in world space (newton meters); default 0.
    const glm::vec3& torque() const { return torque_; }
    void torque(const glm::vec3& value) { torque_ = value; }
    /// Torque in the body's own axes (newton meters); default 0.
    const glm::vec3& relativeTorque() const { return relativeTorque_; }
    void relativeTorque(const glm::vec3& value) { relativeTorque_ = value; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::WorldState;
    glm::vec3 force_{0.0f};
    glm::vec3 relativeForce_{0.0f};
    glm::vec3 torque_{0.0f};
    glm::vec3 relativeTorque_{0.0f};
    detail::WorldState* world_ = nullptr;
};

}  // namespace lf
