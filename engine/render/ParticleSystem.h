#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace lf {

/// One live particle (world space).
struct Particle {
    /// World position, meters.
    glm::vec3 position{0.0f};
    /// Meters per second.
    glm::vec3 velocity{0.0f};
    float age = 0.0f;       ///< seconds since it was emitted
    float lifetime = 1.0f;  ///< seconds it lives
};

/// Sparks, flashes and lightning glints: particles emitted from the object's position in a cone
/// around its forward (+Z), moving on game time under optional gravity, drawn as camera-facing
/// squares. Simulated in Update, so it runs headless too. A play cycle lasts `duration`
/// seconds: `burstCount` particles at its start and `emissionRate` per second through it;
/// looping systems start the next cycle, others stop emitting and end when the last particle dies.
class ParticleSystem : public Component {
public:
    /// Starts playing when the object becomes active (default true).
    bool playOnAwake = true;
    /// Repeats the cycle (default true).
    bool loop = true;
    /// Length of one cycle, seconds of game time (default 1).
    float duration = 1.0f;
    /// Particles emitted at once at the start of every cycle (default 0).
    int burstCount = 0;
    /// Particles emitted per second of game time while playing (default 10).
    float emissionRate = 10.0f;
    /// Seconds a particle lives (default 1).
    float lifetime = 1.0f;
    /// Initial speed in meters per second (default 5).
    float speed = 5.0f;
    /// Side of the drawn square in meters (default 0.1).
    float size = 0.1f;
    /// Colour at birth (default white); alpha fades to `endColor`'s over the lifetime.
    Color color = Color::White();
    /// Colour at death (default white, transparent).
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    /// Multiple of the world's gravity (9.81 m/s^2 down) acting on particles (default 0).
    float gravity = 0.0f;
    /// Half-angle of the emission cone around forward, degrees (default 25; 180 = every direction).
    float spreadAngle = 25.0f;
    /// Most particles alive at once (default 1000).
    int maxParticles = 1000;
    /// Adds light instead of covering what is behind (default true: sparks glow).
    bool additive = true;

    /// Starts a new cycle (restarting when already playing), with its burst.
    void Play();
    /// Stops emitting; particles already out live on unless `clear`.
    void Stop(bool clear = false);
    /// Removes every live particle.
    void Clear();
    /// Emits `count` particles now.
    void Emit(int count);
    /// Between Play and Stop, or until a non-looping cycle ends and its last particle dies.
    bool isPlaying() const { return playing_; }
    /// Emitting new particles (playing, within a cycle).
    bool isEmitting() const { return emitting_; }
    /// Not playing and no particle alive.
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Seconds into the current cycle.
    float time() const { return cycleTime_; }

    /// Advances the simulation by `dt` seconds (Update calls it with the frame's game time).
    void Simulate(float dt);

    /// Plays when `playOnAwake` is set.
    void OnEnable() override;
    /// Simulates the frame's game time.
    void Update() override;

private:
    float NextFloat();
    glm::vec3 RandomDirection();
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    uint64_t rng_ = 0;
};

}  // namespace lf
