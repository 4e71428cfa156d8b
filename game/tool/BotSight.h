#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace lf {
class Camera;
class Collider;
class GameObject;
class Rigidbody;
}  // namespace lf
class Human;
class LevelBounds;

/// An axis-aligned box in world space (meters).
struct BotBox {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 half() const { return (max - min) * 0.5f; }
    bool Contains(const glm::vec3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
};

/// What a player sees of the level in play, read from the scene each frame the bot looks: the
/// characters and their draggable parts, the hazards, the fans' wind, the floor and the level's
/// bounds. Nothing here changes the scene.
class BotSight {
public:
    /// A draggable part of a character (an object with the Drag component).
    struct Part {
        std::string name;
        lf::Ref<lf::Collider> collider;
        lf::Ref<lf::Rigidbody> body;
        glm::vec3 position{0.0f};
    };
    struct Character {
        lf::Ref<Human> human;
        bool alive = true;
        std::vector<Part> parts;
        /// The part the bounds test watches (the ragdoll's root body, its pelvis).
        glm::vec3 pelvis{0.0f};
        /// Middle of the parts, and their fastest speed (m/s).
        glm::vec3 center{0.0f};
        float speed = 0.0f;
    };
    /// What hurts: an object tagged "Socket", a blade (a thin solid), a fan's wind (a trigger
    /// that pushes along `up`), or a lethal level hazard (Device: saw, crusher, spike bed,
    /// barrel; a solid struck like a blade, its box the union of its colliders). A bouncer's
    /// launch zone is listed too (Launch), as a tool: it hurts no one, but a body dropped onto
    /// it is thrown up at what hangs above it.
    struct Hazard {
        enum class Kind { Socket, Blade, Wind, Device, Launch };
        Kind kind = Kind::Blade;
        std::string name;
        lf::Ref<lf::GameObject> object;
        BotBox box;
        glm::vec3 up{0.0f, 1.0f, 0.0f};
    };

    /// Reads the level now under the level container. False when no level is in place.
    bool Look();

    lf::GameObject* level() const { return level_.get(); }
    const std::vector<Character>& characters() const { return characters_; }
    const std::vector<Hazard>& hazards() const { return hazards_; }
    /// Top of the stage floor ("Stage_Ground"), meters; 0 when the level has none.
    float floorTop() const { return floorTop_; }
    /// The level's bounds, or null when it has none.
    const LevelBounds* bounds() const;
    /// Every alive character is dead.
    bool AllDead() const;

    /// The level camera, through which the drag casts its rays.
    static lf::Camera* LevelCamera();
    /// Window pixels of a world point through the level camera.
    static glm::vec2 ToScreen(const glm::vec3& world);
    /// The first wall point (handle point, z = 0) under a window point, or false when the
    /// pointer there is over no wall.
    static bool WallUnder(glm::vec2 screen, glm::vec3& wall);
    /// Window pixels at which the drag's handle lands on `target` (x, y on the wall plane):
    /// the target's projection, corrected when the first wall under it is not at z = 0.
    static glm::vec2 AimAt(const glm::vec3& target);
    /// The world box of a collider (its shape through its transform).
    static BotBox BoxOf(const lf::Collider& collider);
    /// A wall is an object whose name begins with "Wall".
    static bool IsWall(const lf::GameObject& object);
    /// The lethal level hazard (saw, crusher, spike bed, barrel) `object` belongs to, or null.
    static lf::GameObject* DeviceOf(const lf::GameObject& object);
    /// A blade: a solid box whose thinnest side is a few centimetres and much smaller than its
    /// other sides.
    static bool IsBladeShape(const BotBox& box);

private:
    lf::Ref<lf::GameObject> level_;
    lf::Ref<LevelBounds> bounds_;
    std::vector<Character> characters_;
    std::vector<Hazard> hazards_;
    float floorTop_ = 0.0f;
};
