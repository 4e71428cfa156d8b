#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "game/tool/BotPlanner.h"

namespace lf {
class InputModule;
}

/// One drag as a finger makes it, frame by frame: press on the part, carry it along the wall to
/// the move's approach point, hold it there while it stops swinging, strike (or not, for a
/// drop) and let go. The path is planned as points on the wall and turned into window pixels
/// through the level camera as it is in each frame, so a camera that follows the action does
/// not bend the path.
class BotStroke {
public:
    /// Frames the body hangs at the approach point before the strike or the drop.
    static constexpr int kHoldFrames = 40;
    /// Frames the pointer stays at the end of a strike before letting go.
    static constexpr int kFollowThrough = 6;
    /// Carrying speed along the wall, meters per second.
    static constexpr float kCarrySpeed = 2.5f;

    /// Plans the stroke: `pressAt` in window pixels, `handleStart` the wall point behind it.
    void Start(glm::vec2 pressAt, const glm::vec3& handleStart, const BotMove& move);
    /// Queues this frame's pointer event; false once the pointer has been let go.
    bool Step(lf::InputModule& input);
    /// Lets go at once.
    void Abort(lf::InputModule& input);

    bool active() const { return active_; }
    /// Frames stepped since the press (0 on the press frame).
    int frame() const { return next_; }
    int length() const { return int(targets_.size()); }

private:
    void Line(const glm::vec3& from, const glm::vec3& to, int frames);

    std::vector<glm::vec3> targets_;
    glm::vec2 pressAt_{0.0f};
    glm::vec2 last_{0.0f};
    int next_ = -1;
    bool active_ = false;
};
