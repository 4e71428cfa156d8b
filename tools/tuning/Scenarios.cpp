/*
 * Simulates a character being dropped or yanked by one bone and returns the hardest contact start
 * recorded for its bones. Drop and Fling each build their own Run, so no state carries over
 * between scenarios. Meters on the bones write into the Run's impulse record while simulated time
 * advances. They are attached only after the character is placed or has settled, which keeps the
 * setup contacts out of the result.
 */
#include "tools/tuning/Scenarios.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/rig/Animator.h"
#include "engine/rig/RagdollPuppet.h"
#include "engine/rig/scenes/RigScenes.h"

namespace lftuning {

namespace {

// Keeps the largest contact-start impulse of its bone against anything outside its character.
class ImpulseMeter : public lf::Component {
public:
    lf::RagdollPuppet* own = nullptr;
    Impulses* out = nullptr;
    void OnCollisionEnter(const lf::Collision& c) override {
        lf::Collider* other = c.collider.get();
        // Bones of the same puppet knocking together are skipped. A collider with no puppet above
        // it, such as the floor, yields null, which differs from own and is therefore counted.
        if (!other || other->GetComponentInParent<lf::RagdollPuppet>() == own) return;
        float& best = (*out)[name()];
        best = std::max(best, glm::length(c.impulse));
    }
};

// The world of one scenario. Character must come first, because Meter and Forces dereference the
// puppet it sets.
struct Run {
    // A floor wide enough that no flung character flies off it.
    Run() { lf::BuildGround(engine.scene(), 200.0f, 200.0f); }
    lf::GameObject& Character(const std::string& prefab, const glm::vec3& at, const glm::quat& turn) {
        lf::GameObject* c = lf::SpawnCharacter(engine.scene(), prefab, at, turn);
        if (!c) throw std::runtime_error("no prefab " + prefab);
        puppet = lf::PuppetOf(*c);
        engine.Frame(1.0 / 60);  // the first frame poses it
        return *c;
    }
    void Meter() {
        for (const lf::RagdollPuppet::Bone& b : puppet->bones()) {
            auto& m = b.transform->gameObject().AddComponent<ImpulseMeter>();
            m.own = puppet;
            // The meters share this Run's record through a raw pointer, so the Run must not be
            // copied or moved once they are attached.
            m.out = &impulses;
        }
    }
    void Forces(bool on) {
        for (lf::ConstantForce* f : puppet->GetComponentsInChildren<lf::ConstantForce>()) f->enabled(on);
    }
    void Seconds(double s) { engine.Advance(s); }
    lf::Engine engine;
    lf::RagdollPuppet* puppet = nullptr;
    Impulses impulses;
};

// Face down tips the up axis from +Y to +Z. Head first turns it to -Y about Z, which leaves the Z
// axis unchanged.
glm::quat Turn(Fall f) {
    switch (f) {
        case Fall::Upright:
            return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        case Fall::FaceDown:
            return glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
        case Fall::HeadFirst:
            return glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1));
    }
    return {};
}

}  // namespace

const char* FallName(Fall f) {
    switch (f) {
        case Fall::Upright:
            return "upright";
        case Fall::FaceDown:
            return "face down";
        case Fall::HeadFirst:
            return "head first";
    }
    return "";
}

const char* PullName(Pull p) {
    switch (p) {
        case Pull::Up:
            return "up";
        case Pull::Sideways:
            return "sideways";
        case Pull::Down:
            return "down";
    }
    return "";
}

// Height is the gap between the surface and the lowest point of the posed body, not the height of
// its root.
Impulses Drop(const std::string& prefab, float height, Fall fall, bool blade) {
    Run r;
    // Pose the character in the air, where nothing touches it, then put it at its height.
    lf::GameObject& c = r.Character(prefab, {0.0f, 10.0f, 0.0f}, Turn(fall));
    r.puppet->GetComponent<lf::Animator>()->Play("fail");
    r.Forces(false);
    float surface = 0.0f;
    if (blade) {
        surface = 0.3f;
        lf::BuildBlade(r.engine.scene(), {0.0f, surface, 0.0f}, 0.02f, surface, 0.8f);
    }
    // Start it at rest where it should be: the root bone carries the others.
    const float low = lf::LowestPoint(c);
    lf::Transform& root = *r.puppet->bones().front().transform;
    // Shifts by the difference between the wanted and current lowest point. With the blade, a
    // height of 2 and a lowest point at 9.2, the move is 0.3 + 2 - 9.2 = -6.9.
    root.position(root.position() + glm::vec3(0.0f, surface + height - low, 0.0f));
    // The posing frame has already advanced the simulation, so leftover motion is cleared;
    // otherwise the impact speed would not depend on height alone.
    for (const lf::RagdollPuppet::Bone& b : r.puppet->bones()) {
        b.body->velocity(glm::vec3(0.0f));
        b.body->angularVelocity(glm::vec3(0.0f));
    }
    r.Meter();
    // Free-fall time plus two seconds for the body to tumble and settle: a 5 m drop takes about
    // 1.01 s, so it runs for about 3.01 s.
    r.Seconds(std::sqrt(2.0 * height / 9.81) + 2.0);
    return r.impulses;
}

// Stands the character up, ties a handle to the bone, jerks the handle 2 m, then lets go and
// records through the landing. An unknown bone name throws.
Impulses Fling(const std::string& prefab, const std::string& bone, Pull pull) {
    Run r;
    lf::GameObject& c = r.Character(prefab, {0.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    r.Seconds(1.0);  // standing, as in a level
    lf::Transform* part = r.puppet->FindBone(bone);
    if (!part) throw std::runtime_error("no bone " + bone);
    (void)c;
    r.Meter();

    lf::GameObject& handle = r.engine.scene().CreateGameObject("Handle");
    handle.transform().position(part->position());
    // Kinematic, so the handle follows the positions set below however hard the character pulls
    // back through the spring.
    handle.AddComponent<lf::Rigidbody>().isKinematic(true);
    auto& spring = handle.AddComponent<lf::SpringJoint>();
    spring.connectedBody(part->GetComponent<lf::Rigidbody>());
    spring.spring(2000.0f);
    spring.maxDistance(0.05f);
    r.puppet->GetComponent<lf::Animator>()->Play("fail");  // held: the character flails

    const glm::vec3 from = part->position();
    // The sideways pull also rises: normalised, its 2 m become about 1.92 m across and 0.57 m up.
    const glm::vec3 dir = pull == Pull::Up         ? glm::vec3(0, 1, 0)
                          : pull == Pull::Sideways ? glm::normalize(glm::vec3(1, 0.3f, 0))
                                                   : glm::vec3(0, -1, 0);
    // Down from standing ends in the floor: start that pull 2 m up, where the first pull ended.
    glm::vec3 start = from;
    if (pull == Pull::Down) {
        for (int i = 1; i <= 30; ++i) {
            // Lifts over 30 frames, about 4 m/s, far gentler than the measured pull.
            handle.transform().position(from + glm::vec3(0, 2.0f * float(i) / 30.0f, 0));
            r.Seconds(1.0 / 60);
        }
        r.Seconds(0.5);
        start = handle.transform().position();
        // Drops what was recorded during the lift, so the result covers just the downward pull and
        // its aftermath.
        r.impulses.clear();
    }
    const int frames = 9;  // 0.15 s
    for (int i = 1; i <= frames; ++i) {
        // Each frame moves the handle about 0.22 m, roughly 13 m/s. Stepping it between frames
        // lets the spring drag the bone along instead of facing one 2 m jump.
        handle.transform().position(start + dir * (2.0f * float(i) / float(frames)));
        r.Seconds(1.0 / 60);
    }
    // The handle rests at its end point while the spring still pulls the bone after it.
    r.Seconds(0.25);
    // Removing the spring frees the bone with the speed it has gained; the meters stay on for the
    // flight and landing.
    r.engine.scene().Destroy(spring);
    r.Forces(false);
    r.Seconds(3.0);
    return r.impulses;
}

}  // namespace lftuning
