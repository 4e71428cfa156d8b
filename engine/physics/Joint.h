#pragma once

#include <glm/glm.hpp>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

class Rigidbody;

namespace detail {
struct JointRecord;
class WorldState;
}  // namespace detail

/// Base of the joints. A joint ties the Rigidbody on its own object to `connectedBody` (or to a
/// fixed point in the world when that is empty). An object without a Rigidbody gets a kinematic
/// one when the joint wakes, so a handle moved by code can carry a joint.
class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    /// The other body, or empty for the world.
    const Ref<Rigidbody>& connectedBody() const { return connectedBody_; }
    void connectedBody(const Ref<Rigidbody>& value);
    /// Joint point in this object's local space (meters, scaled with the transform); default 0.
    const glm::vec3& anchor() const { return anchor_; }
    void anchor(const glm::vec3& value);
    /// Joint point in the connected body's local space (world space without one).
    const glm::vec3& connectedAnchor() const { return connectedAnchor_; }
    void connectedAnchor(const glm::vec3& value);
    /// When true the connected anchor is computed, when the joint starts, as the point of the
    /// connected body (or world) where the anchor is; default true.
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void autoConfigureConnectedAnchor(bool value);
    /// The joint breaks when the force it carries in a step exceeds this many newtons: OnJointBreak
    /// runs on the components of its object and the joint component is destroyed. Default infinity.
    float breakForce() const { return breakForce_; }
    void breakForce(float value);
    /// Whether the two bodies still collide with each other; default false.
    bool enableCollision() const { return enableCollision_; }
    void enableCollision(bool value);

    /// Force the joint carried in the last fixed step, on this object's body (newtons). Measured
    /// while the break force is finite, or from the step after the first read.
    glm::vec3 currentForce() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The world's record of this joint while it is enabled (physics layer only).
    detail::JointRecord* record() const { return record_; }

protected:
    /// Derived setters call this so the world rebuilds the joint before the next step.
    void Changed();
    /// Limits or motions changed: applied to the running joint at once.
    void LimitsChanged();
    /// True for SpringJoint, which the world drives with forces instead of a solver constraint.
    virtual bool isSpring() const { return false; }

private:
    friend class detail::WorldState;
    Ref<Rigidbody> connectedBody_;
    glm::vec3 anchor_{0.0f};
    glm::vec3 connectedAnchor_{0.0f};
    bool autoConfigureConnectedAnchor_ = true;
    float breakForce_ = std::numeric_limits<float>::infinity();
    bool enableCollision_ = false;
    detail::JointRecord* record_ = nullptr;
};

}  // namespace lf
