/*
 * Launches falling bodies upward from a trigger volume. OnTriggerStay takes the falling speed of
 * the collider's rigid body, checks a short list of recent launches, then sets the vertical
 * velocity of that body, or of the non-kinematic bodies under its Human. The list is keyed on the
 * Human where there is one, so several limbs inside the trigger count as one arrival.
 */
#include "game/gameplay/Bouncer.h"

#include <algorithm>

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/gameplay/Human.h"

float Bouncer::LaunchSpeed(float incoming) const {
    // With the defaults, 6 m/s gives 7.5, 2 gives 2.5 raised to 4, and 12 gives 15 cut to 13.
    // std::clamp requires that the minimum does not exceed the maximum.
    return std::clamp(bounciness * incoming, minLaunchSpeed, maxLaunchSpeed);
}

void Bouncer::OnTriggerStay(lf::Collider& other) {
    lf::Rigidbody* body = other.attachedRigidbody();
    if (!body || body->isKinematic()) return;
    const float incoming = -body->velocity().y;
    if (incoming < minIncomingSpeed) return;
    // A character is flung as one: the part that arrived first sets the speed for all of them.
    Human* human = body->gameObject().GetComponentInParent<Human>();
    lf::Object* who = human ? static_cast<lf::Object*>(human) : static_cast<lf::Object*>(body);
    const float now = lf::Time::fixedTime();
    // Entries left after this purge are all still cooling down, so the loop below needs no time
    // check.
    std::erase_if(recent_, [&](const Recent& r) { return !r.who || now - r.at >= cooldown; });
    for (const Recent& r : recent_)
        if (r.who.get() == who) return;
    recent_.push_back(Recent{lf::Ref<lf::Object>(who), now});

    const float launch = LaunchSpeed(incoming);
    auto fling = [launch](lf::Rigidbody& rb) {
        if (rb.isKinematic()) return;
        glm::vec3 v = rb.velocity();
        v.y = launch;
        rb.velocity(v);
    };
    if (human)
        for (lf::Rigidbody* rb : human->GetComponentsInChildren<lf::Rigidbody>()) fling(*rb);
    else
        fling(*body);
    ++launches_;
    PlaySound();
}

namespace {
const auto kReg = lf::Register<Bouncer>("Bouncer")
                      .Base<Hazard>()
                      .Field("bounciness", &Bouncer::bounciness)
                      .Field("minLaunchSpeed", &Bouncer::minLaunchSpeed)
                      .Field("maxLaunchSpeed", &Bouncer::maxLaunchSpeed)
                      .Field("minIncomingSpeed", &Bouncer::minIncomingSpeed)
                      .Field("cooldown", &Bouncer::cooldown);
}  // namespace
