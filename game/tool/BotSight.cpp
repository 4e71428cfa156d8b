/*
 * Takes a snapshot of the level on screen and turns world points into pointer positions. Look()
 * clears the previous snapshot, picks the current level under LevelRoot, fills in the characters
 * with their draggable parts, then sorts the remaining colliders into floor, devices, triggers,
 * sockets and blades. AllDead() and bounds() answer from that snapshot, so they are as old as the
 * last Look(). The aiming helpers keep no state and read the live camera and physics scene on each
 * call.
 */
#include "game/tool/BotSight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/gameplay/Bouncer.h"
#include "game/gameplay/Drag.h"
#include "game/gameplay/Fan.h"
#include "game/gameplay/Hazard.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/LevelBounds.h"
#include "game/gameplay/LevelRoot.h"

namespace {

void Grow(BotBox& box, const glm::vec3& p, bool& first) {
    if (first) {
        box.min = box.max = p;
        first = false;
        return;
    }
    box.min = glm::min(box.min, p);
    box.max = glm::max(box.max, p);
}

}  // namespace

// Wraps the shape's local box, turned by the transform, in an axis-aligned world box. Under
// rotation the result is looser than the shape: a unit cube turned 45 degrees about z measures
// about 1.41 in x and y.
BotBox BotSight::BoxOf(const lf::Collider& collider) {
    const lf::ColliderShape s = collider.shape();
    glm::vec3 half(0.5f);
    switch (s.kind) {
        case lf::ColliderShape::Kind::Box:
            half = s.size * 0.5f;
            break;
        case lf::ColliderShape::Kind::Sphere:
            half = glm::vec3(s.radius);
            break;
        case lf::ColliderShape::Kind::Capsule:
            half = glm::vec3(s.radius);
            // The height includes the round caps, so the half length is never below the radius:
            // radius 0.4 and height 0.5 give 0.4, not 0.25.
            half[s.direction] = std::max(s.radius, s.height * 0.5f);
            break;
        case lf::ColliderShape::Kind::ConvexHull:
            if (s.points && !s.points->empty()) {
                BotBox local;
                bool first = true;
                for (const glm::vec3& p : *s.points) Grow(local, p, first);
                half = local.half();
            }
            break;
    }
    const lf::Transform& t = collider.transform();
    BotBox box;
    bool first = true;
    // The bits of `i` pick the signs: 5 is binary 101, giving +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner = s.center + glm::vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                                i & 4 ? half.z : -half.z);
        Grow(box, t.TransformPoint(corner), first);
    }
    return box;
}

// Matches the start of the name only: "Wall_2" is a wall, "BigWall" is not.
bool BotSight::IsWall(const lf::GameObject& object) {
    return object.name().rfind("Wall", 0) == 0;
}

lf::GameObject* BotSight::DeviceOf(const lf::GameObject& object) {
    ::Hazard* hazard = object.GetComponentInParent<::Hazard>(true);
    return hazard && hazard->lethal() ? &hazard->gameObject() : nullptr;
}

// The thinnest side must be at most 0.06 and the middle one at least four times that: 0.02 x 0.1 x
// 0.6 passes, 0.05 x 0.1 x 0.6 fails because 0.1 is below 0.2.
bool BotSight::IsBladeShape(const BotBox& box) {
    glm::vec3 e = box.max - box.min;
    float sides[3] = {e.x, e.y, e.z};
    std::sort(sides, sides + 3);
    return sides[0] <= 0.06f && sides[1] >= 4.0f * sides[0];
}

lf::Camera* BotSight::LevelCamera() {
    return LevelRoot::I ? LevelRoot::I->camera.get() : nullptr;
}

glm::vec2 BotSight::ToScreen(const glm::vec3& world) {
    lf::Camera* cam = LevelCamera();
    return cam ? glm::vec2(cam->WorldToScreenPoint(world)) : glm::vec2(0.0f);
}

// Looks through whatever is not a wall and takes the first wall among the hits, with z flattened
// to 0. `wall` is left unchanged when false is returned.
bool BotSight::WallUnder(glm::vec2 screen, glm::vec3& wall) {
    lf::Camera* cam = LevelCamera();
    if (!cam) return false;
    for (const lf::RaycastHit& hit :
         lf::Physics::RaycastAll(cam->ScreenPointToRay(glm::vec3(screen, 0.0f)))) {
        if (!hit.gameObject || !IsWall(*hit.gameObject)) continue;
        wall = glm::vec3(hit.point.x, hit.point.y, 0.0f);
        return true;
    }
    return false;
}

// Corrects the aim up to three times, ending early once the miss is under 0.01 or no wall is hit.
// For a target at x = 2.0 whose ray lands at 1.9, the aim moves to 2.1 and is projected again.
glm::vec2 BotSight::AimAt(const glm::vec3& target) {
    glm::vec3 aim(target.x, target.y, 0.0f);
    glm::vec2 screen = ToScreen(aim);
    // A wall in front of the wall plane (or a slanted one) puts the handle elsewhere: shift the
    // aim by the miss and look again.
    for (int i = 0; i < 3; ++i) {
        glm::vec3 wall;
        if (!WallUnder(screen, wall)) break;
        const glm::vec3 miss(target.x - wall.x, target.y - wall.y, 0.0f);
        if (glm::length(miss) < 0.01f) break;
        aim += miss;
        screen = ToScreen(aim);
    }
    return screen;
}

const LevelBounds* BotSight::bounds() const {
    return bounds_.get();
}

bool BotSight::AllDead() const {
    for (const Character& c : characters_)
        if (c.alive) return false;
    // No characters means not won, so an empty or failed look is not taken for a cleared level.
    return !characters_.empty();
}

bool BotSight::Look() {
    characters_.clear();
    hazards_.clear();
    floorTop_ = 0.0f;
    level_.reset();
    bounds_.reset();
    LevelRoot* root = LevelRoot::I.get();
    if (!root || !root->content || root->content->childCount() == 0) return false;
    // The last child counts as the level; the childCount test above keeps the index from going
    // below zero.
    lf::GameObject& level = root->content->GetChild(root->content->childCount() - 1)->gameObject();
    if (level.destroying() || !level.activeInHierarchy()) return false;
    level_ = lf::Ref<lf::GameObject>(level);
    bounds_ = lf::Ref<LevelBounds>(level.GetComponent<LevelBounds>());

    for (Human* h : level.GetComponentsInChildren<Human>()) {
        Character c;
        c.human = lf::Ref<Human>(h);
        c.alive = h->status;
        glm::vec3 sum(0.0f);
        for (Drag* d : h->GetComponentsInChildren<Drag>()) {
            auto* col = d->GetComponent<lf::Collider>();
            if (!col) continue;
            Part p;
            p.name = d->gameObject().name();
            p.collider = lf::Ref<lf::Collider>(col);
            p.body = lf::Ref<lf::Rigidbody>(col->attachedRigidbody());
            p.position = BoxOf(*col).center();
            if (p.body) c.speed = std::max(c.speed, glm::length(p.body->velocity()));
            sum += p.position;
            c.parts.push_back(std::move(p));
        }
        // Skipping it also avoids dividing by zero below; such a character plays no part in
        // AllDead().
        if (c.parts.empty()) continue;
        c.center = sum / float(c.parts.size());
        // The ragdoll's root body is the first rigid body under the character.
        auto* rootBody = h->GetComponentInChildren<lf::Rigidbody>();
        c.pelvis = rootBody ? rootBody->transform().position() : c.center;
        characters_.push_back(std::move(c));
    }

    for (lf::Collider* col : level.GetComponentsInChildren<lf::Collider>()) {
        lf::GameObject& go = col->gameObject();
        if (go.GetComponentInParent<Human>()) continue;  // a character's own parts
        if (IsWall(go)) continue;
        const BotBox box = BoxOf(*col);
        if (go.name() == "Stage_Ground") {
            // The highest ground piece wins, and the starting value keeps the result from falling
            // below 0.
            floorTop_ = std::max(floorTop_, box.max.y);
            continue;
        }
        if (lf::GameObject* device = DeviceOf(go)) {
            // One target per device, however many colliders it has (a spike bed has dozens).
            if (col->isTrigger()) continue;
            // Devices are matched by object, not by name, so two that share a name stay separate
            // targets.
            auto same = std::find_if(hazards_.begin(), hazards_.end(),
                                     [&](const Hazard& h) { return h.object.get() == device; });
            if (same != hazards_.end()) {
                same->box.min = glm::min(same->box.min, box.min);
                same->box.max = glm::max(same->box.max, box.max);
                continue;
            }
            Hazard hz;
            hz.kind = Hazard::Kind::Device;
            hz.name = device->name();
            hz.object = lf::Ref<lf::GameObject>(*device);
            hz.box = box;
            hazards_.push_back(std::move(hz));
            continue;
        }
        Hazard hz;
        hz.name = go.name();
        hz.object = lf::Ref<lf::GameObject>(go);
        hz.box = box;
        if (col->isTrigger()) {
            if (go.GetComponent<Bouncer>()) {
                hz.kind = Hazard::Kind::Launch;
            } else {
                if (!go.GetComponent<Fan>()) continue;
                hz.kind = Hazard::Kind::Wind;
                // The planner measures the wind's length and the release depth along this axis.
                hz.up = go.transform().up();
            }
        } else if (go.CompareTag("Socket")) {
            // Sockets are taken by tag before the body and shape tests, so neither applies to
            // them.
            hz.kind = Hazard::Kind::Socket;
        } else {
            // Props that move on their own (a knife bound to a bone, a crate) are not aimed at.
            lf::Rigidbody* rb = col->attachedRigidbody();
            if (rb && !rb->isKinematic()) continue;
            if (!IsBladeShape(box)) continue;
            hz.kind = Hazard::Kind::Blade;
        }
        hazards_.push_back(std::move(hz));
    }
    return true;
}
