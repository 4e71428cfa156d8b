#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "game/art/GameInfor.h"

/// Frames a virtual camera differently in one art set: on its first frame, when `style` is the
/// run's style, sets the camera-offset extension of the virtual camera on this object to
/// `offset` (adding the extension when there is none). In the other style it does nothing.
class AddCinemachineOffset : public lf::Component {
public:
    /// The style for which the offset applies.
    GameInfor style = GameInfor::GC_HD;
    /// The camera offset to apply (meters along the camera's right, up and forward axes).
    glm::vec3 offset{0.0f};

    void Start() override;
};
