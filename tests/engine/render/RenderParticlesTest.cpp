/*
 * Steps particle systems through the engine's frame loop with no window and checks particle counts
 * and the playing, emitting and stopped flags. Apart from the check of the creation default, each
 * test takes a system at rest from Make, overrides some fields, calls Play, then moves time on
 * with Advance and reads the result. The expected values follow from the duration, lifetime and
 * rate set in Make, so changing those numbers shifts the timings in the tests.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace lf {
namespace {

// Headless: the engine's frame loop simulates particles on game time with no GL anywhere.
class RenderParticles : public ::testing::Test {
protected:
    ParticleSystem& Make() {
        auto& go = GameObject::Create("Sparks");
        go.AddComponent<MeshFilter>();
        go.AddComponent<MeshRenderer>();  // a renderer in a headless scene does nothing
        auto& ps = go.AddComponent<ParticleSystem>();
        ps.Stop(true);  // it played on creation; start each case from rest
        ps.loop = false;
        ps.duration = 0.5f;
        ps.burstCount = 12;
        ps.emissionRate = 20.0f;
        ps.lifetime = 0.3f;
        return ps;
    }
    // Built before each test body runs, so it already exists when GameObject::Create is called,
    // which is given no engine.
    Engine engine;
};

TEST_F(RenderParticles, PlaysOnCreationByDefault) {
    auto& go = GameObject::Create("Default");
    auto& ps = go.AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps.isPlaying());
    engine.Advance(0.5);
    EXPECT_GT(ps.particleCount(), 0);
}

TEST_F(RenderParticles, PlaysReportsPlayingAndEndsByItself) {
    auto& ps = Make();
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    // Read before any Advance, so the burst has to come out of Play itself.
    EXPECT_EQ(ps.particleCount(), 12) << "the burst";
    engine.Advance(0.25);
    EXPECT_TRUE(ps.isEmitting());
    EXPECT_GT(ps.particleCount(), 0);
    // Now at 0.65 s, past the 0.5 s cycle, but a particle emitted near its end lives 0.3 s, until
    // about 0.8 s.
    engine.Advance(0.4);  // the cycle is over; the last particles are still flying
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    // At 1.05 s even the last particle has expired.
    engine.Advance(0.4);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isStopped());
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(RenderParticles, StopEndsEmissionAndParticlesDieOut) {
    auto& ps = Make();
    ps.loop = true;
    ps.Play();
    engine.Advance(0.2);
    ps.Stop();
    // Stop clears isPlaying at once, even with particles alive; a cycle that ends by itself keeps
    // it true until the last one dies.
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    int alive = ps.particleCount();
    EXPECT_GT(alive, 0);
    engine.Advance(0.1);
    EXPECT_LE(ps.particleCount(), alive) << "no new particles after Stop";
    // 0.4 s since Stop, longer than the 0.3 s lifetime.
    engine.Advance(0.3);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isStopped());
}

TEST_F(RenderParticles, RateEmitsPerSecondOfGameTimeAndStandsStillWhenTimeStops) {
    auto& ps = Make();
    ps.burstCount = 0;
    // Nothing dies or finishes within the test, so the count equals the number emitted: 20 per
    // second for 1 s.
    ps.lifetime = 10.0f;
    ps.duration = 10.0f;
    ps.Play();
    engine.Advance(1.0);
    EXPECT_NEAR(ps.particleCount(), 20, 1);
    // If emission ignored the time scale, the second Advance would bring the count to about 40.
    engine.clock().timeScale = 0.0f;
    engine.Advance(1.0);
    EXPECT_NEAR(ps.particleCount(), 20, 1);
}

TEST_F(RenderParticles, GravityPullsParticlesDown) {
    auto& ps = Make();
    // With no launch speed, gravity is the only source of motion.
    ps.speed = 0.0f;
    ps.gravity = 1.0f;
    ps.lifetime = 5.0f;
    ps.emissionRate = 0.0f;
    ps.burstCount = 1;
    ps.Play();
    engine.Advance(1.0);
    ASSERT_EQ(ps.particleCount(), 1);
    EXPECT_NEAR(ps.particles()[0].velocity.y, -9.81f, 0.05f);
    EXPECT_NEAR(ps.particles()[0].position.y, -0.5f * 9.81f, 0.2f);
}

}  // namespace
}  // namespace lf
