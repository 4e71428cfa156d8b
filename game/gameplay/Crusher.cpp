/*
 * Drives a block through a repeating Wait, Slam, Hold, Rise cycle in FixedUpdate. `travel_` holds
 * the depth below the rest position recorded in Start, and the block's position is rebuilt from
 * the two on each step, so errors do not build up. Enter switches phase and restarts `phaseTime_`,
 * which the Wait and Hold timers read. During Wait, SomeoneUnder casts rays beneath the block to
 * decide on an early slam.
 */
#include "game/gameplay/Crusher.h"

#include <algorithm>

#include "engine/assets/Registry.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "game/gameplay/Body.h"
#include "game/gameplay/Human.h"

void Crusher::Start() {
    rest_ = transform().position();
    started_ = true;
}

void Crusher::Enter(Phase phase) {
    phase_ = phase;
    phaseTime_ = 0.0f;
    if (phase != Phase::Slam) return;
    ++slams_;
    PlaySound();
}

bool Crusher::SomeoneUnder() const {
    const auto* box = GetComponent<lf::BoxCollider>();
    if (!box) return false;
    const lf::Transform& t = transform();
    const glm::vec3 size = box->size() * t.lossyScale();
    // The extra 0.01 starts the rays just below the bottom face, outside the block's own collider.
    const glm::vec3 bottom = t.TransformPoint(box->center()) - glm::vec3(0.0f, size.y * 0.5f + 0.01f, 0.0f);
    // Rays straight down across the block's width: a body part within the stroke (and a little
    // more, for a part lying low) is under it.
    const float reach = stroke - travel_ + 0.3f;
    // Five rays span 80% of the width: for a block 2 m wide they start 0.8 and 0.4 m to either
    // side of the centre and at the centre itself.
    for (float f : {-0.4f, -0.2f, 0.0f, 0.2f, 0.4f}) {
        const glm::vec3 from = bottom + glm::vec3(f * size.x, 0.0f, 0.0f);
        for (const lf::RaycastHit& hit : lf::Physics::RaycastAll(from, glm::vec3(0, -1, 0), reach)) {
            if (!hit.collider) continue;
            const Body* part = hit.collider->gameObject().GetComponentInParent<Body>();
            // A dead character's part neither counts nor ends the ray, so the search goes on past
            // it.
            if (part && part->human && part->human->status) return true;
            if (!part) break;  // the floor or a prop shields what is below it
        }
    }
    return false;
}

void Crusher::FixedUpdate() {
    // Until Start has recorded it, `rest_` is zero, and the move at the end would put the block at
    // the world origin.
    if (!started_) return;
    const float dt = lf::Time::fixedDeltaTime();
    phaseTime_ += dt;
    switch (phase_) {
        case Phase::Wait:
            // The time must be unbroken: one step with nobody under the block sets it back to 0.
            underTime_ = sense && SomeoneUnder() ? underTime_ + dt : 0.0f;
            if ((sense && underTime_ >= senseDelay) || (interval > 0.0f && phaseTime_ >= interval)) {
                underTime_ = 0.0f;
                Enter(Phase::Slam);
            }
            break;
        case Phase::Slam:
            // At 9 m/s and a 0.02 s step the block drops 0.18 m per step, so a 1.2 m stroke takes
            // seven steps, the last one cut short by the limit.
            travel_ = std::min(stroke, travel_ + slamSpeed * dt);
            if (travel_ >= stroke) Enter(Phase::Hold);
            break;
        case Phase::Hold:
            if (phaseTime_ >= holdTime) Enter(Phase::Rise);
            break;
        case Phase::Rise:
            travel_ = std::max(0.0f, travel_ - riseSpeed * dt);
            if (travel_ <= 0.0f) Enter(Phase::Wait);
            break;
    }
    // Moving the kinematic body's transform gives the world the block's velocity for the step.
    transform().position(rest_ - glm::vec3(0.0f, travel_, 0.0f));
}

namespace {
const auto kReg = lf::Register<Crusher>("Crusher")
                      .Base<Hazard>()
                      .Field("stroke", &Crusher::stroke)
                      .Field("slamSpeed", &Crusher::slamSpeed)
                      .Field("riseSpeed", &Crusher::riseSpeed)
                      .Field("holdTime", &Crusher::holdTime)
                      .Field("interval", &Crusher::interval)
                      .Field("sense", &Crusher::sense)
                      .Field("senseDelay", &Crusher::senseDelay);
}  // namespace
