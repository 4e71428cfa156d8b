// Random flicks of a level's character, driven as a finger would: a press on a body part, a
// fast straight swipe on the screen and a release while moving. After each flick the character
// is left to settle, then judged: out of the level's bounds, or stuck (alive, at rest, and no
// press on any of its parts would start a drag). Used by the feel test (a sample) and the
// gameplay benchmark (the full run).
#pragma once

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/gameplay/Drag.h"
#include "game/gameplay/Force.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/LevelBounds.h"
#include "game/gameplay/LevelEvent.h"
#include "game/gameplay/LevelRoot.h"
#include "game/manager/GameManager.h"
#include "tests/support/DragBot.h"

namespace flicks {

/// What a run of flicks found.
struct Tally {
    int flicks = 0;
    int outOfBounds = 0;  ///< flicks after which a character left the bounds (a restart)
    int stuck = 0;        ///< flicks after which the character was alive, at rest and out of reach
    int unsettled = 0;    ///< flicks after which the character was still moving at the time limit
    int missed = 0;       ///< flicks whose press found no drag (the part was covered)
};

inline Human* CharacterOf(LevelRoot& root) {
    return root.content ? root.content->gameObject().GetComponentInChildren<Human>() : nullptr;
}

inline lf::Transform* PelvisOf(Human& h) {
    return LevelEvent::FindBone(h.transform(), "Bip001 Pelvis");
}

/// True when a press on the screen point over `part` would start a drag of `human`: the same
/// walk over the ray's hits as the drag's press (a Force prop first ends it; a draggable part
/// and a wall must both be found).
inline bool PressWouldGrab(const lf::Camera& camera, const Human& human, const lf::Transform& part) {
    const glm::vec3 s = camera.WorldToScreenPoint(part.position());
    if (s.z <= 0.0f || s.x < 0.0f || s.y < 0.0f || s.x > float(camera.pixelWidth()) ||
        s.y > float(camera.pixelHeight()))
        return false;  // off screen: no finger reaches it
    bool drag = false, wall = false, mine = false;
    for (const lf::RaycastHit& hit : lf::Physics::RaycastAll(camera.ScreenPointToRay(s))) {
        lf::GameObject* obj = hit.gameObject.get();
        if (!obj) continue;
        if (obj->GetComponent<Force>()) return false;
        if (!drag && obj->GetComponent<Drag>()) {
            drag = true;
            mine = obj->GetComponentInParent<Human>() == &human;
            continue;
        }
        if (!wall && obj->name().rfind("Wall", 0) == 0) wall = true;
    }
    return drag && mine && wall;
}

/// True when some part of the character can be grabbed from the screen.
inline bool Reachable(const lf::Camera& camera, const Human& human) {
    for (const Drag* d : human.GetComponentsInChildren<Drag>())
        if (PressWouldGrab(camera, human, d->transform())) return true;
    return false;
}

/// Speed of the character's pelvis, m/s (the arms of an idle pose keep swaying; the body at
/// rest is the pelvis at rest).
inline float PelvisSpeed(Human& human) {
    lf::Transform* pelvis = PelvisOf(human);
    const lf::Rigidbody* b = pelvis ? pelvis->GetComponent<lf::Rigidbody>() : nullptr;
    return b ? glm::length(b->velocity()) : 0.0f;
}

/// Runs `count` flicks on the level loaded in `root`, one after another from wherever the
/// character came to rest. Characters are made unbreakable for the run (no hit kills), so
/// every flick meets a living character. `step` advances the game one frame.
class Runner {
public:
    Runner(lf::Engine& engine, LevelRoot& root, uint32_t seed) : engine_(engine), root_(root), rng_(seed) {}

    /// Top pointer speed of a fast swipe, screen heights per second.
    float maxSwipeSpeed = 4.0f;
    /// Seconds a flick is given to come to rest.
    float settleSeconds = 5.0f;

    Tally Run(int count) {
        Tally t;
        if (GameManager::I) GameManager::I->impulse = 1e9f;
        for (int i = 0; i < count; ++i) {
            Human* human = CharacterOf(root_);
            if (!human || !root_.camera) break;
            Flick(*human, t);
        }
        return t;
    }

private:
    void Frame() { engine_.Frame(1.0 / 60.0); }
    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }

    void Flick(Human& human, Tally& t) {
        ++t.flicks;
        lf::Camera& camera = *root_.camera;
        lftest::DragBot bot(engine_, camera);
        std::vector<Drag*> parts = human.GetComponentsInChildren<Drag>();
        if (parts.empty()) return;
        Drag* part = parts[std::uniform_int_distribution<size_t>(0, parts.size() - 1)(rng_)];
        bot.Press(part->transform().position());
        if (!root_.isDragging()) ++t.missed;
        // A straight swipe in a random direction at up to a fast swipe's speed, kept on screen,
        // released while moving.
        const float w = float(camera.pixelWidth()), h = float(camera.pixelHeight());
        const float angle = Uniform(0.0f, 6.2831853f);
        const float speed = Uniform(0.2f, 1.0f) * maxSwipeSpeed * h;  // pixels per second
        const int frames = int(Uniform(4.0f, 12.0f));
        glm::vec2 to =
            bot.pointer() + glm::vec2(std::cos(angle), std::sin(angle)) * speed * (float(frames) / 60.0f);
        to = glm::clamp(to, glm::vec2(1.0f), glm::vec2(w - 1.0f, h - 1.0f));
        bot.MoveTo(to, frames);
        bot.Release();

        lf::GameObject* level = root_.content && root_.content->childCount() > 0
                                    ? &root_.content->GetChild(0)->gameObject()
                                    : nullptr;
        const LevelBounds* bounds = level ? level->GetComponent<LevelBounds>() : nullptr;
        const lf::Ref<Human> alive(&human);
        int still = 0;
        bool left = false;
        for (int f = 0; f < int(settleSeconds * 60.0f) && still < 20; ++f) {
            lf::Transform* pelvis = PelvisOf(human);
            if (bounds && pelvis && !bounds->Contains(pelvis->position())) left = true;
            Frame();
            if (!alive || CharacterOf(root_) != &human) {
                left = true;  // the level restarted: the character had left it
                break;
            }
            still = PelvisSpeed(human) < 0.1f ? still + 1 : 0;
        }
        if (left) {
            ++t.outOfBounds;
            lf::Log::Warning(fmt::format("flick {} left the level", t.flicks));
            SettleAfterRestart();
            return;
        }
        lf::Transform* pelvis = PelvisOf(human);
        if (bounds && pelvis && !bounds->Contains(pelvis->position())) {
            ++t.outOfBounds;  // out, and not (yet) caught by the level
            root_.Init();
            SettleAfterRestart();
            return;
        }
        if (still < 20) {
            ++t.unsettled;
            return;
        }
        if (human.status && !Reachable(camera, human)) {
            ++t.stuck;
            glm::vec3 p = pelvis ? pelvis->position() : glm::vec3(0.0f);
            lf::Log::Warning(fmt::format("flick {} left the character stuck at ({:.2f}, {:.2f}, {:.2f})",
                                         t.flicks, p.x, p.y, p.z));
            root_.Init();  // a player would restart too
            SettleAfterRestart();
        }
    }

    void SettleAfterRestart() {
        for (int f = 0; f < 90; ++f) Frame();  // the load, and the level-start rest
        if (GameManager::I) GameManager::I->impulse = 1e9f;
    }

    lf::Engine& engine_;
    LevelRoot& root_;
    std::mt19937 rng_;
};

}  // namespace flicks
