#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/time/Task.h"

/// Puts its object back at its start pose, at rest, every `duration` seconds.
class LoopReset : public lf::Component {
public:
    /// World position recorded at set-up.
    glm::vec3 position{0.0f};
    /// World rotation recorded at set-up.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Reset interval, seconds of game time (read once, at set-up); must be above 0.
    float duration = 10.0f;

    void Start() override;
    /// Back to the recorded pose, with no velocity.
    void Reset();

private:
    lf::Task Loop(float interval);
};
