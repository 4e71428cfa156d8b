#include "game/gameplay/SpikeFloor.h"

#include <algorithm>

#include "engine/assets/Registry.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/gameplay/Body.h"
#include "game/gameplay/Human.h"
#include "game/manager/GameManager.h"

void SpikeFloor::Start() {
    for (lf::Collider* c : GetComponentsInChildren<lf::Collider>()) {
        if (&c->gameObject() == &gameObject()) continue;
        if (!c->GetComponent<SpikeTip>()) c->gameObject().AddComponent<SpikeTip>();
        Spike spike;
        spike.tip = &c->transform();
        spikes_.push_back(std::move(spike));
    }
    if (spikes_.empty()) return;
    // Each mesh of the looks moves with the spike nearest to it across the bed, so both looks
    // show which spikes are out.
    const lf::Transform& bed = transform();
    auto across = [&](const lf::Transform& t) {
        const glm::vec3 p = bed.InverseTransformPoint(t.position());
        return glm::vec2(p.x, p.z);
    };
    for (lf::Transform* child : bed.children()) {
        if (child->gameObject().name().rfind("Wall", 0) == 0) continue;
        // The other art set's look is on its way out (destroyed at the end of the frame the bed
        // was made in, which can be the frame it starts in).
        if (child->gameObject().destroying()) continue;
        std::vector<lf::Transform*> parts;
        if (child->GetComponent<lf::Collider>())
            parts.push_back(child);
        else
            parts = child->children();
        for (lf::Transform* part : parts) {
            // A look's own `Wall…` parts (stripes, frames) stay where they are.
            if (part->gameObject().name().rfind("Wall", 0) == 0) continue;
            auto nearest =
                std::min_element(spikes_.begin(), spikes_.end(), [&](const Spike& a, const Spike& b) {
                    return glm::distance(across(*a.tip), across(*part)) <
                           glm::distance(across(*b.tip), across(*part));
                });
            const bool stem = part->gameObject().name().rfind("Stem", 0) == 0;
            nearest->moving.push_back({part, part->localPosition(), part->localScale(), stem});
        }
    }
    started_ = true;
    for (Spike& spike : spikes_) Step(spike, 0.0f);
}

bool SpikeFloor::SomethingFalling(const Spike& spike) const {
    const glm::vec3 up = transform().up();
    const auto* box = spike.tip->GetComponent<lf::BoxCollider>();
    if (!box) return false;
    const float half = box->size().y * 0.5f * spike.tip->lossyScale().y;
    const glm::vec3 from = spike.tip->TransformPoint(box->center()) + up * (half + 0.005f);
    for (const lf::RaycastHit& hit : lf::Physics::RaycastAll(from, up, senseReach)) {
        if (!hit.collider) continue;
        const Body* part = hit.collider->gameObject().GetComponentInParent<Body>();
        if (!part) return false;  // a prop or the room shields what is beyond it
        if (!part->human || !part->human->status || !hit.rigidbody) continue;
        const float closing = -glm::dot(hit.rigidbody->velocity(), up);
        if (closing < senseSpeed) continue;
        // The whole body must be coming: a character toppling over where it stands swings its
        // head and arms down fast while its root (the first rigid body, the pelvis) sinks slowly.
        const auto* root = part->human->GetComponentInChildren<lf::Rigidbody>();
        if (root && -glm::dot(root->velocity(), up) < senseSpeed) continue;
        // The world finds a moving spike's contacts where it stood at the start of each step, so
        // only a meeting before the last step of the stroke starts a hard contact: spring when
        // the tip and the part will meet about a step and a half from now.
        const float dt = lf::Time::fixedDeltaTime();
        const float meet = hit.distance / (closing + springSpeed);
        if (meet <= std::min(1.5f * dt, stroke / springSpeed - dt)) return true;
    }
    return false;
}

void SpikeFloor::Step(Spike& spike, float dt) {
    spike.phaseTime += dt;
    auto enter = [&](Phase phase) {
        spike.phase = phase;
        spike.phaseTime = 0.0f;
        if (phase == Phase::Spring) ++springs_;
    };
    switch (spike.phase) {
        case Phase::Armed:
            if (dt > 0.0f && SomethingFalling(spike)) enter(Phase::Spring);
            break;
        case Phase::Spring:
            spike.travel = std::min(stroke, spike.travel + springSpeed * dt);
            if (spike.travel >= stroke) enter(Phase::Hold);
            break;
        case Phase::Hold:
            if (spike.phaseTime >= holdTime) enter(Phase::Retract);
            break;
        case Phase::Retract:
            spike.travel = std::max(0.0f, spike.travel - retractSpeed * dt);
            if (spike.travel <= 0.0f) enter(Phase::Armed);
            break;
    }
    // Moving a kinematic body's transform gives the world its velocity for the step; a spike at
    // rest or held out keeps its transforms (and the world's bodies) untouched.
    if (spike.travel == spike.placed) return;
    spike.placed = spike.travel;
    const float sunk = spike.travel - stroke;
    for (const Moving& m : spike.moving) {
        if (!m.stem) {
            m.transform->localPosition(m.out + glm::vec3(0.0f, sunk, 0.0f));
            continue;
        }
        // A stem's mesh spans its scale along y; its top follows the spike, its foot stays.
        const float full = m.outScale.y;
        const float length = std::max(full + sunk, 0.01f * full);
        m.transform->localScale({m.outScale.x, length, m.outScale.z});
        m.transform->localPosition(m.out + glm::vec3(0.0f, (length - full) * 0.5f, 0.0f));
    }
}

void SpikeFloor::FixedUpdate() {
    if (!started_) return;
    const float dt = lf::Time::fixedDeltaTime();
    for (Spike& spike : spikes_) Step(spike, dt);
}

void SpikeTip::OnCollisionEnter(const lf::Collision& collision) {
    SpikeFloor* bed = gameObject().GetComponentInParent<SpikeFloor>();
    if (!bed || bed->struck_) return;
    const lf::GameObject* other = collision.gameObject.get();
    if (!other || !other->GetComponent<Body>()) return;
    const GameManager* gm = GameManager::I.get();
    if (glm::length(collision.impulse) <= (gm ? gm->impulse : 40.0f)) return;
    bed->struck_ = true;
    bed->PlaySound();
}

namespace {
const auto kReg = lf::Register<SpikeFloor>("SpikeFloor")
                      .Base<Hazard>()
                      .Field("stroke", &SpikeFloor::stroke)
                      .Field("springSpeed", &SpikeFloor::springSpeed)
                      .Field("holdTime", &SpikeFloor::holdTime)
                      .Field("retractSpeed", &SpikeFloor::retractSpeed)
                      .Field("senseSpeed", &SpikeFloor::senseSpeed)
                      .Field("senseReach", &SpikeFloor::senseReach);
const auto kTipReg = lf::Register<SpikeTip>("SpikeTip");
}  // namespace
