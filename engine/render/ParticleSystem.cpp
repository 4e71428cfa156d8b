/*
 * Emits particles, moves them and removes them once their lifetime is over. Play() opens a cycle
 * with its burst, Update() hands the frame's game time to Simulate(), and Simulate() moves and
 * expires the existing particles before it adds new ones through Emit(). emitting_ covers the
 * cycles, while playing_ lasts until the final particles of a one-shot system are gone, unless
 * Stop() ends both at once.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/assets/Registry.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace lf {

float ParticleSystem::NextFloat() {
    // Own generator (seeded from the object's id) so visual effects never shift the game's
    // shared random sequence.
    if (rng_ == 0) rng_ = 0x9E3779B97F4A7C15ull ^ (instanceId() * 0xBF58476D1CE4E5B9ull) ^ 1ull;
    // These steps are invertible, so a nonzero state never turns into zero, the value that marks
    // an unseeded generator.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 7;
    rng_ ^= rng_ << 17;
    // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and always
    // below 1.
    return float(rng_ >> 40) / float(1ull << 24);
}

glm::vec3 ParticleSystem::RandomDirection() {
    // Uniform over the spherical cap of half-angle spreadAngle around +Z, then into world space.
    float cosMax = std::cos(glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f)));
    // Equal slices of z cover equal areas of a sphere, so a uniform z gives even coverage. At a
    // spread of 90 degrees cosMax is about 0, and a draw of 0.25 gives z = 0.75.
    float z = 1.0f - NextFloat() * (1.0f - cosMax);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    float phi = NextFloat() * glm::two_pi<float>();
    return transform().TransformDirection(glm::vec3(r * std::cos(phi), r * std::sin(phi), z));
}

void ParticleSystem::Play() {
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    glm::vec3 origin = transform().position();
    // At the cap the remaining particles are dropped, not postponed.
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        Particle p;
        p.position = origin;
        p.velocity = RandomDirection() * speed;
        p.lifetime = lifetime;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    const glm::vec3 g(0.0f, -9.81f * gravity, 0.0f);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, which frees their places under maxParticles.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    if (emitting_) {
        float step = dt;
        // Splits a long frame at cycle ends. With a duration of 1, 0.9 s elapsed and dt = 0.3, the
        // first pass takes 0.1 s; a looping system then bursts and spends 0.2 s in the next cycle.
        while (step > 0.0f) {
            float left = std::max(duration, 1e-3f) - cycleTime_;
            float part = std::min(step, left);
            // Carries fractions between frames: at 10 per second and 0.016 s frames the debt grows
            // by 0.16, reaches 1.12 on the seventh frame, emits one particle and keeps 0.12.
            emitDebt_ += emissionRate * part;
            int n = int(emitDebt_);
            emitDebt_ -= float(n);
            Emit(n);
            cycleTime_ += part;
            step -= part;
            // The small tolerance closes a cycle that float rounding left just short of its end.
            if (cycleTime_ >= std::max(duration, 1e-3f) - 1e-6f) {
                if (!loop) {
                    emitting_ = false;
                    break;
                }
                cycleTime_ = 0.0f;
                Emit(burstCount);
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
    // A system enabled again in mid-cycle carries on, while a finished one starts over.
    if (playOnAwake && !playing_) Play();
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

namespace {
const auto reg = Register<ParticleSystem>("ParticleSystem")
                     .Field("playOnAwake", &ParticleSystem::playOnAwake)
                     .Field("loop", &ParticleSystem::loop)
                     .Field("duration", &ParticleSystem::duration)
                     .Field("burstCount", &ParticleSystem::burstCount)
                     .Field("emissionRate", &ParticleSystem::emissionRate)
                     .Field("lifetime", &ParticleSystem::lifetime)
                     .Field("speed", &ParticleSystem::speed)
                     .Field("size", &ParticleSystem::size)
                     .Field("color", &ParticleSystem::color)
                     .Field("endColor", &ParticleSystem::endColor)
                     .Field("gravity", &ParticleSystem::gravity)
                     .Field("spreadAngle", &ParticleSystem::spreadAngle)
                     .Field("maxParticles", &ParticleSystem::maxParticles)
                     .Field("additive", &ParticleSystem::additive);
}  // namespace

}  // namespace lf
