/*
 * Turns a planned move into a list of wall points, one per frame, and plays it back as pointer
 * events. Start fills the list; each Step then sends one event: the press, a move per point, and
 * at last the release. Abort may cut in at any moment, and both endings let go at the last pixel
 * sent.
 */
#include "game/tool/BotStroke.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputModule.h"
#include "game/tool/BotSight.h"

// The start point is left out, so joined lines don't repeat their corner. With 4 frames the first
// point lies 0.156 of the way, not 0.25.
void BotStroke::Line(const glm::vec3& from, const glm::vec3& to, int frames) {
    frames = std::max(frames, 1);
    for (int i = 1; i <= frames; ++i) {
        // Ease in and out, as a hand moves.
        float t = float(i) / float(frames);
        t = t * t * (3.0f - 2.0f * t);
        targets_.push_back(from + (to - from) * t);
    }
}

void BotStroke::Start(glm::vec2 pressAt, const glm::vec3& handleStart, const BotMove& move) {
    targets_.clear();
    pressAt_ = last_ = pressAt;
    next_ = -1;
    active_ = true;
    // 1 m takes 24 frames at 60 per second; 0.1 m would take 3 but gets the minimum of 10.
    auto carryFrames = [](const glm::vec3& a, const glm::vec3& b) {
        return std::max(10, int(std::ceil(glm::distance(a, b) / kCarrySpeed * 60.0f)));
    };
    // Up first, then across; or across first, then down: the body never drags along low.
    const glm::vec3 a = move.approach;
    const glm::vec3 corner =
        a.y >= handleStart.y ? glm::vec3(handleStart.x, a.y, 0.0f) : glm::vec3(a.x, handleStart.y, 0.0f);
    Line(handleStart, corner, carryFrames(handleStart, corner));
    Line(corner, a, carryFrames(corner, a));
    for (int i = 0; i < kHoldFrames; ++i) targets_.push_back(a);
    if (!move.drop) {
        Line(a, move.strike, move.strikeFrames);
        for (int i = 0; i < kFollowThrough; ++i) targets_.push_back(move.strike);
    }
}

bool BotStroke::Step(lf::InputModule& input) {
    if (!active_) return false;
    if (next_ < 0) {
        input.PressMouse(pressAt_);
        next_ = 0;
        return true;
    }
    if (next_ < int(targets_.size())) {
        // Projected only now, since the camera may have moved since Start.
        last_ = BotSight::AimAt(targets_[size_t(next_)]);
        input.MoveMouse(last_);
        ++next_;
        return true;
    }
    input.ReleaseMouse(last_);
    active_ = false;
    return false;
}

void BotStroke::Abort(lf::InputModule& input) {
    if (!active_) return;
    input.ReleaseMouse(last_);
    active_ = false;
}
