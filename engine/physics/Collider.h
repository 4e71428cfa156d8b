#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace lf {

class PhysicMaterial;
class Rigidbody;

namespace detail {
struct ColliderRecord;
class WorldState;
}  // namespace detail

/// The geometry a collider asks the physics world to build, in the collider's local space
/// (before its transform's scale is applied).
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, ConvexHull };
    Kind kind = Kind::Box;
    /// Centre of the shape in the collider's local space (meters).
    glm::vec3 center{0.0f};
    /// Box edge lengths (meters).
    glm::vec3 size{1.0f};
    /// Sphere and capsule radius (meters).
    float radius = 0.5f;
    /// Capsule length end to end, caps included (meters).
    float height = 2.0f;
    /// Capsule axis: 0 X, 1 Y, 2 Z.
    int direction = 1;
    /// Hull points (local space); only for ConvexHull.
    const std::vector<glm::vec3>* points = nullptr;
};

/// Base of every collider. A collider belongs to the nearest Rigidbody on its object or an
/// ancestor; without one it is static. Triggers detect overlaps (OnTriggerEnter / Stay / Exit)
/// and never push anything.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    /// A trigger reports overlaps instead of colliding; default false.
    bool isTrigger() const { return isTrigger_; }
    void isTrigger(bool value);
    /// Surface material (friction, bounciness); empty means friction 0.6, bounciness 0.
    const std::shared_ptr<PhysicMaterial>& material() const { return material_; }
    void material(std::shared_ptr<PhysicMaterial> value);
    /// Friction and bounciness in effect (the material's, or the defaults).
    float friction() const;
    float bounciness() const;

    /// The body this collider belongs to, or nullptr when it is static (or not enabled).
    Rigidbody* attachedRigidbody() const;

    /// The shape to build; the transform's scale is applied by the world.
    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// The world's record of this collider while it is enabled (physics layer only).
    detail::ColliderRecord* record() const { return record_; }

protected:
    /// Derived setters call this so the world rebuilds the shape before the next step.
    void ShapeChanged();

private:
    friend class detail::WorldState;
    bool isTrigger_ = false;
    std::shared_ptr<PhysicMaterial> material_;
    detail::ColliderRecord* record_ = nullptr;
};

}  // namespace lf
