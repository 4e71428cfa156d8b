// What a death shows and does in the frame it happens: the crunch, the glow on every renderer of
// the body, the constant forces going off for good, and the camera shake's strength and length.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/ConstantForce.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/rig/NoiseStage.h"
#include "game/fw/AudioManager.h"
#include "tests/game/gameplay/GameplayScene.h"

namespace gameplaytest {
namespace {

class DeathFeedback : public GameplayScene {
protected:
    void SetUp() override {
        Boot("Fixtures/Levels/BladeFixture");
        h().StepSeconds(1.0);
    }
    /// Effect sources playing `clip` once (not looping).
    static int PlayingOnce(const std::string& clip) {
        int n = 0;
        for (auto& s : AudioManager::I->effectAudioSources)
            if (s && s->isPlaying() && !s->loop() && s->clip() && s->clip()->name() == clip) ++n;
        return n;
    }
    static bool Glows(lf::Renderer& r, bool shared) {
        const auto& materials = shared ? r.sharedMaterials() : r.materials();
        if (materials.empty()) return false;
        for (const auto& m : materials)
            if (!m || !m->IsKeywordEnabled("_EMISSION")) return false;
        return true;
    }
};

TEST_F(DeathFeedback, TheCrashSoundPlaysOnceInTheFrameOfTheDeath) {
    Human& human = Character();
    ASSERT_EQ(PlayingOnce("Crash-Effect"), 0);
    human.Death();
    EXPECT_EQ(PlayingOnce("Crash-Effect"), 1);
    human.Death();  // a second call on the dead body does nothing
    EXPECT_EQ(PlayingOnce("Crash-Effect"), 1);
}

TEST_F(DeathFeedback, EveryRendererOfTheBodyGlowsPlainMeshesAsWellAsTheSkin) {
    Human& human = Character();
    std::vector<lf::MeshRenderer*> meshes = human.GetComponentsInChildren<lf::MeshRenderer>();
    ASSERT_GE(meshes.size(), 3u) << "the face of the character is made of plain meshes";
    for (lf::MeshRenderer* r : meshes) ASSERT_FALSE(Glows(*r, true)) << r->name();
    human.Death();
    EXPECT_TRUE(Glows(*human.body, false)) << "the skinned body";
    for (lf::MeshRenderer* r : meshes) EXPECT_TRUE(Glows(*r, false)) << r->name() << " does not glow";
}

TEST_F(DeathFeedback, TheConstantForcesGoOffAtTheDeathAndStayOff) {
    Human& human = Character();
    std::vector<lf::ConstantForce*> forces = human.GetComponentsInChildren<lf::ConstantForce>();
    ASSERT_FALSE(forces.empty());
    // Let go just before: the landing hands the saved forces back, which must not revive them.
    human.IsHang(true);
    human.IsHang(false);
    human.Death();
    for (lf::ConstantForce* f : forces) EXPECT_FALSE(f->enabled()) << f->name();
    h().StepSeconds(1.0);
    EXPECT_FALSE(human.isWaitFall);  // it landed
    for (lf::ConstantForce* f : forces) EXPECT_FALSE(f->enabled()) << f->name() << " after the landing";
}

TEST_F(DeathFeedback, TheCameraShakesAtAmplitudeTenAndFrequencyTwoForFourTenthsOfASecond) {
    lf::NoiseStage& noise = *LevelRoot::I->noiseProfile;
    ASSERT_EQ(noise.amplitudeGain, 0.0f);
    Character().Death();
    struct Sample {
        double after;  // seconds since the death
        float amplitude, frequency;
    };
    const Sample samples[] = {
        {0.0, 10.0f, 2.0f}, {0.2, 10.0f, 2.0f}, {0.37, 10.0f, 2.0f}, {0.43, 0.0f, 0.0f}};
    double at = 0.0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(::testing::Message() << s.after << " s after the death");
        h().StepSeconds(s.after - at);
        at = s.after;
        EXPECT_EQ(noise.amplitudeGain, s.amplitude);
        EXPECT_EQ(noise.frequencyGain, s.frequency);
    }
}

}  // namespace
}  // namespace gameplaytest
