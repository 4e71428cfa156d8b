#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace lf {

/// Position, rotation and scale of a game object, relative to its parent, and the parent/child
/// links of the scene tree. Sibling order is also UI draw order (later siblings draw above).
/// World values are computed from the parent chain (rotation and scale compose like the usual
/// engines: no shear).
class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    /// Position relative to the parent (meters, or UI units under a canvas).
    const glm::vec3& localPosition() const { return localPosition_; }
    void localPosition(const glm::vec3& value);
    /// Rotation relative to the parent.
    const glm::quat& localRotation() const { return localRotation_; }
    void localRotation(const glm::quat& value);
    /// Scale relative to the parent, default (1, 1, 1).
    const glm::vec3& localScale() const { return localScale_; }
    void localScale(const glm::vec3& value);
    /// Local rotation as Euler angles in degrees (applied Z, then X, then Y).
    glm::vec3 localEulerAngles() const;
    void localEulerAngles(const glm::vec3& degrees);

    /// World position.
    glm::vec3 position() const;
    void position(const glm::vec3& value);
    /// World rotation.
    glm::quat rotation() const;
    void rotation(const glm::quat& value);
    /// World rotation as Euler angles in degrees.
    glm::vec3 eulerAngles() const;
    void eulerAngles(const glm::vec3& degrees);
    /// Approximate world scale (product of the local scales up the chain).
    glm::vec3 lossyScale() const;
    /// Sets world position and rotation together.
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    /// Sets the local position and rotation exactly as given, without normalising the rotation,
    /// so a pose read from localPosition() / localRotation() comes back bit for bit.
    void SetLocalPoseExact(const glm::vec3& position, const glm::quat& rotation);

    /// World axes of this transform.
    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 forward() const;

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

    /// Parent transform, or nullptr for a root.
    Transform* parent() const { return parent_; }
    /// Re-parents; with `worldPositionStays` the world pose is kept, else the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(size_t(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    /// Child by name, or by path "A/B/C" below this transform; nullptr when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    Transform& root();

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    /// Set whenever the world pose changes; the physics layer clears it after syncing bodies.
    bool hasChanged = false;

protected:
    /// Called after the local position was set through any setter (RectTransform keeps its
    /// anchored position in step).
    virtual void OnLocalPositionSet() {}
    /// Called after the parent changed.
    virtual void OnParentSet() {}
    void SetLocalPositionRaw(const glm::vec3& value);
    void MarkDirty();

private:
    friend class Scene;
    friend class GameObject;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable glm::mat4 world_{1.0f};
    mutable bool worldDirty_ = true;
};

}  // namespace lf
