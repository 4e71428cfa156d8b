/*
 * Takes a barrel from impact or fuse to blast. A hard enough contact calls Ignite with no delay,
 * which explodes at once; a neighbour's blast passes its chain delay, and FixedUpdate counts that
 * fuse down. Both paths end in Explode, which pushes nearby bodies, can ignite other barrels,
 * plays the sound and burst, and destroys the object. `exploded_` blocks further triggers, and a
 * negative `fuse_` means that none is burning.
 */
#include "game/gameplay/ExplosiveBarrel.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/assets/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

float ExplosiveBarrel::ImpulseAt(float distance) const {
    if (radius <= 0.0f || distance >= radius) return 0.0f;
    // With the defaults, a body 1 m away gets 45 * (1 - 1 / 2.5) = 27 N·s. A negative distance
    // counts as 0, so the result never exceeds the full impulse.
    return impulse * (1.0f - std::max(0.0f, distance) / radius);
}

void ExplosiveBarrel::Start() {
    startTime_ = lf::Time::time();
}

void ExplosiveBarrel::Ignite(float delay) {
    if (exploded_) return;
    if (delay <= 0.0f) {
        Explode();
        return;
    }
    // Only a shorter delay replaces a burning fuse: with 0.1 s left, a call with 0.15 changes
    // nothing.
    if (fuse_ < 0.0f || delay < fuse_) fuse_ = delay;
}

void ExplosiveBarrel::FixedUpdate() {
    if (exploded_ || fuse_ < 0.0f) return;
    fuse_ -= lf::Time::fixedDeltaTime();
    if (fuse_ <= 0.0f) Explode();
}

void ExplosiveBarrel::OnCollisionEnter(const lf::Collision& collision) {
    if (exploded_ || lf::Time::time() - startTime_ < armTime) return;
    if (glm::length(collision.impulse) > triggerImpulse) Ignite(0.0f);
}

void ExplosiveBarrel::Explode() {
    // Set before the loop because, with a chain delay of 0, a neighbour explodes inside it and
    // calls Ignite on this barrel in turn; the flag ends that recursion.
    exploded_ = true;
    fuse_ = -1.0f;
    const auto* own = GetComponent<lf::Rigidbody>();
    blastCenter_ = own ? own->worldCenterOfMass() : transform().position();
    lf::Scene* scene = lf::Scene::Active();
    if (scene) {
        for (lf::Rigidbody* rb : scene->FindObjectsOfType<lf::Rigidbody>()) {
            if (rb == own) continue;
            const glm::vec3 offset = rb->worldCenterOfMass() - blastCenter_;
            const float d = glm::length(offset);
            // A barrel caught in the blast goes off rather than flying away, held still or not.
            if (auto* other = rb->GetComponent<ExplosiveBarrel>(); other && d < radius) {
                if (chains) other->Ignite(chainDelay);
                continue;
            }
            if (rb->isKinematic()) continue;  // the blast cannot push what is held
            const float j = ImpulseAt(d);
            if (j <= 0.0f) continue;
            // A body almost exactly at the centre has no usable direction, so it goes straight up
            // and the division by a near-zero length is avoided.
            glm::vec3 dir = d > 1e-4f ? offset / d : glm::vec3(0.0f, 1.0f, 0.0f);
            // Normalizing again keeps the bias from adding strength: for a body level with the
            // barrel, (1, 1.5, 0) becomes about (0.55, 0.83, 0), and the impulse stays `j`.
            dir = glm::normalize(dir + glm::vec3(0.0f, upBias, 0.0f));
            rb->AddForce(j * dir, lf::ForceMode::Impulse);
        }
    }
    lf::Log::Info(fmt::format("Barrel '{}' went off at ({:.2f}, {:.2f}, {:.2f})", gameObject().name(),
                              blastCenter_.x, blastCenter_.y, blastCenter_.z));
    PlaySound();
    if (lf::GameObject* fx = blastEffect.get()) {
        // The burst stays where the barrel was while the barrel goes.
        fx->transform().SetParent(transform().parent(), true);
        fx->SetActive(true);
        if (auto* ps = fx->GetComponent<lf::ParticleSystem>()) ps->Play();
        lf::Object::Destroy(fx, 2.0f);
    }
    lf::Object::Destroy(&gameObject());
}

namespace {
const auto kReg = lf::Register<ExplosiveBarrel>("ExplosiveBarrel")
                      .Base<Hazard>()
                      .Field("triggerImpulse", &ExplosiveBarrel::triggerImpulse)
                      .Field("radius", &ExplosiveBarrel::radius)
                      .Field("impulse", &ExplosiveBarrel::impulse)
                      .Field("upBias", &ExplosiveBarrel::upBias)
                      .Field("chainDelay", &ExplosiveBarrel::chainDelay)
                      .Field("chains", &ExplosiveBarrel::chains)
                      .Field("armTime", &ExplosiveBarrel::armTime)
                      .Field("blastEffect", &ExplosiveBarrel::blastEffect);
}  // namespace
