// Drives the drag interaction the way a finger does: pointer presses, moves and releases
// injected into the input module in screen coordinates. The pointer stays on its screen point
// while held, whatever the camera does; world points only pick where a press or a move aims,
// converted once through the camera as it is at that moment.
#pragma once

#include <glm/glm.hpp>

#include "engine/app/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/render/Camera.h"

namespace lftest {

class DragBot {
public:
    DragBot(lf::Engine& engine, lf::Camera& camera) : engine_(engine), camera_(camera) {}

    /// Where `world` shows on the screen now (pixels).
    glm::vec2 ScreenOf(const glm::vec3& world) const { return glm::vec2(camera_.WorldToScreenPoint(world)); }
    /// The pointer's screen position (pixels).
    glm::vec2 pointer() const { return at_; }
    void Frame() { engine_.Frame(1.0 / 60.0); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    /// Presses on the screen point over `world` and holds for one frame.
    void Press(const glm::vec3& world) { PressAt(ScreenOf(world)); }
    /// Presses on `screen` and holds for one frame.
    void PressAt(glm::vec2 screen) {
        at_ = screen;
        input().PressMouse(at_);
        Frame();
    }
    /// Moves the held pointer in a straight line on the screen to `screen` over `frames` frames.
    void MoveTo(glm::vec2 screen, int frames) {
        const glm::vec2 from = at_;
        for (int i = 1; i <= frames; ++i) {
            at_ = from + (screen - from) * (float(i) / float(frames));
            input().MoveMouse(at_);
            Frame();
        }
    }
    /// Moves the held pointer to the screen point over `world` as the camera shows it when the
    /// move starts.
    void MoveOver(const glm::vec3& world, int frames) { MoveTo(ScreenOf(world), frames); }
    /// Keeps the pointer still for `frames` frames.
    void Hold(int frames) {
        for (int i = 0; i < frames; ++i) {
            input().MoveMouse(at_);
            Frame();
        }
    }
    void Release() {
        input().ReleaseMouse(at_);
        Frame();
    }

private:
    lf::InputModule& input() { return engine_.Module<lf::InputModule>(); }
    lf::Engine& engine_;
    lf::Camera& camera_;
    glm::vec2 at_{0.0f};
};

}  // namespace lftest
