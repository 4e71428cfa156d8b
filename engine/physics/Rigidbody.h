#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"

namespace lf {

namespace detail {
struct BodyRecord;
class WorldState;
}  // namespace detail

/// A rigid body simulated by the scene's physics world. Its colliders are the colliders on its
/// object and on descendants up to the next Rigidbody; several of them form one compound shape.
/// The centre of mass is the volume-weighted centre of the solid colliders. After each fixed step
/// the body writes its pose to the transform; moving the transform from code teleports the body
/// (its velocity is kept). Transforms change at fixed steps only (no interpolation).
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    /// Mass in kilograms (> 0); default 1.
    float mass() const { return mass_; }
    void mass(float value);
    /// Linear drag in 1/s: each step the velocity shrinks by drag * dt; default 0.
    float drag() const { return drag_; }
    void drag(float value);
    /// Angular drag in 1/s, as `drag` for the angular velocity; default 0.05.
    float angularDrag() const { return angularDrag_; }
    void angularDrag(float value);
    /// Whether the world's gravity pulls the body; default true.
    bool useGravity() const { return useGravity_; }
    void useGravity(bool value);
    /// A kinematic body is moved by code through its transform, pushes dynamic bodies with the
    /// velocity of that motion and is never moved by forces or contacts; default false.
    bool isKinematic() const { return isKinematic_; }
    void isKinematic(bool value);
    /// Mass-normalised kinetic energy (J/kg) below which the body may fall asleep once it has
    /// rested for two seconds; default 0.005.
    float sleepThreshold() const { return sleepThreshold_; }
    void sleepThreshold(float value);

    /// Linear velocity of the centre of mass, m/s (world space).
    glm::vec3 velocity() const;
    void velocity(const glm::vec3& value);
    /// Angular velocity, rad/s (world space).
    glm::vec3 angularVelocity() const;
    void angularVelocity(const glm::vec3& value);

    /// Pose of the body as simulated (the transform's world position and rotation after the last
    /// step or teleport).
    glm::vec3 position() const;
    glm::quat rotation() const;
    /// Centre of mass relative to the transform, in its rotated frame (meters, not scaled).
    glm::vec3 centerOfMass() const;
    /// Centre of mass, world space.
    glm::vec3 worldCenterOfMass() const;
    /// Principal moments of inertia about the centre of mass, along the transform's axes
    /// (kg·m²); zero while the body is kinematic or outside a world.
    glm::vec3 inertiaTensor() const;

    /// Adds a force (or impulse, acceleration, velocity change) at the centre of mass, world
    /// space. Forces act over the next fixed step; impulses and velocity changes at once.
    /// Kinematic bodies ignore it. Wakes the body.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// Adds a torque (N·m, or impulse, acceleration, velocity change), world space.
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    /// True while the body sleeps (it rests and costs nothing until something wakes it).
    bool IsSleeping() const;
    /// Puts the body to sleep now (its velocity drops to zero).
    void Sleep();
    /// Wakes the body.
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    /// The world's record of this body while it is enabled (physics layer only).
    detail::BodyRecord* record() const { return record_; }

private:
    friend class detail::WorldState;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float sleepThreshold_ = 0.005f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    detail::BodyRecord* record_ = nullptr;
};

}  // namespace lf
