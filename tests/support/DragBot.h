// Drives the drag interaction the way a player does: pointer presses, moves and releases
// injected into the input module, aimed at world points through the level's camera.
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

    glm::vec2 ScreenOf(const glm::vec3& world) const { return glm::vec2(camera_.WorldToScreenPoint(world)); }
    void Frame() { engine_.Frame(1.0 / 60.0); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    /// Presses on `world` and holds for one frame.
    void Press(const glm::vec3& world) {
        world_ = world;
        at_ = ScreenOf(world);
        input().PressMouse(at_);
        Frame();
    }
    /// Moves the held pointer along a straight line in the world to `world` over `frames`,
    /// aiming through the camera as it is in each frame (the level camera follows the action).
    void MoveTo(const glm::vec3& world, int frames) {
        glm::vec3 from = world_;
        for (int i = 1; i <= frames; ++i) {
            world_ = from + (world - from) * (float(i) / float(frames));
            at_ = ScreenOf(world_);
            input().MoveMouse(at_);
            Frame();
        }
    }
    /// Keeps the pointer on the same world point for `frames` frames while the camera moves.
    void Hold(int frames) {
        for (int i = 0; i < frames; ++i) {
            at_ = ScreenOf(world_);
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
    glm::vec3 world_{0.0f};
};

}  // namespace lftest
