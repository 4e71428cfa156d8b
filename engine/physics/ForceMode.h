#pragma once

namespace lf {

/// How Rigidbody::AddForce and AddTorque read their argument.
enum class ForceMode {
    /// A force in newtons (torque in newton meters), applied over the next fixed step.
    Force = 0,
    /// An acceleration in m/s² (rad/s²), applied over the next fixed step whatever the mass.
    Acceleration = 5,
    /// An impulse in newton seconds, applied at once.
    Impulse = 1,
    /// A change of velocity in m/s (rad/s), applied at once whatever the mass.
    VelocityChange = 2,
};

}  // namespace lf
