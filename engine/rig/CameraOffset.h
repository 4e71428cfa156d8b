#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace lf {

/// The camera-offset extension of a virtual camera (on the VirtualCamera's object): shifts the
/// camera it drives along the camera's own axes after following and aiming, so one level can
/// frame differently per art set without moving its rig.
/// Applied by VirtualCamera::FinalPose.
class CameraOffset : public Component {
public:
    /// Shift along the camera's right, up and forward axes (meters); default (0, 0, 0).
    glm::vec3 offset{0.0f};
};

}  // namespace lf
