// What a hit and a win give back: the freeze of a lethal hit in real time, its length by impulse;
// the layered impact sound mixed by hardness per surface kind; the spray, puff and joint caps;
// and the level-complete moment, which slows the game down and back while the win test still
// runs 2 s of game time after the last death.
#include <cmath>
#include <regex>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/time/Time.h"
#include "game/art/GameMaster.h"
#include "game/fw/AudioManager.h"
#include "game/fw/DialogManager.h"
#include "game/gameplay/Body.h"
#include "game/gameplay/HitEffects.h"
#include "game/gameplay/HitStop.h"
#include "game/gameplay/HitSurface.h"
#include "game/gameplay/ImpactFeedback.h"
#include "game/gameplay/ImpactSound.h"
#include "game/gameplay/WinMoment.h"
#include "tests/game/gameplay/GameplayScene.h"

namespace gameplaytest {
namespace {

// Each test boots the blade fixture level and checks what a hit or a win gives back. Some call
// HitStop, ImpactSound, HitEffects or WinMoment directly with set impulses and compare the result
// with a table. Others kill the character through a real drag and watch the clocks, the playing
// clips and the banner. The helpers measure a freeze as real time passing while game time stands
// still, and read the sounds back from AudioManager's effect sources. Game time and real time are
// kept apart throughout, because freezes and slow motion stretch only the second.
class HitFeedback : public GameplayScene {
protected:
    void SetUp() override {
        Boot("Fixtures/Levels/BladeFixture");
        h().StepSeconds(1.2);  // contacts of the first second are ignored
    }
    /// Steps frames of `dt` real seconds while game time stands still; returns the real time
    /// the game stood still for (capped at one second).
    double MeasureFreeze(double dt = 0.001) {
        // Counts only frames that left game time unchanged. The frame that moves it breaks out
        // before dt is added, so a game that isn't frozen gives exactly 0.0. The result comes in
        // steps of dt, which is why callers allow an error of about one and a half 1 ms frames. It
        // also steps the game, so the freeze is used up afterwards.
        double still = 0.0;
        while (still < 1.0) {
            const double before = lf::Time::timeAsDouble();
            h().engine().Frame(dt);
            if (lf::Time::timeAsDouble() != before) break;
            still += dt;
        }
        return still;
    }
    /// The effect sources playing a clip once, by clip name, with their volume.
    static std::map<std::string, float> Playing() {
        // Keyed by clip name, so two sources playing the same clip count as one entry. Looping
        // sources are left out, as they are not one-shot hit sounds.
        std::map<std::string, float> out;
        for (auto& s : AudioManager::I->effectAudioSources)
            if (s && s->isPlaying() && !s->loop() && s->clip()) out[s->clip()->name()] = s->volume();
        return out;
    }
    /// Kills the character with a drag onto the fixture's blade; returns the game time of the death.
    double KillOnTheBlade(Human& human) {
        // The head is lifted slowly to one side and held there, then brought down 2.2 units in 3
        // steps instead of 40, so that it lands hard.
        lftest::DragBot bot = Bot();
        bot.Press(Bone(human, kHead).position());
        bot.MoveOver({0.6f, 2.4f, 0.0f}, 40);
        bot.Hold(30);
        bot.MoveOver({0.6f, 0.2f, 0.0f}, 3);
        // Stays -1 if the character survives all 60 polls, so callers must check for a negative
        // result before using the time. The status is read after every single step, which keeps
        // the recorded time close to the death itself.
        double death = -1.0;
        for (int i = 0; i < 60 && death < 0.0; ++i) {
            bot.Hold(1);
            if (!human.status) death = lf::Time::timeAsDouble();
        }
        bot.Release();
        return death;
    }
};

TEST_F(HitFeedback, ALethalHitFreezesTheGameForARealTimeThatGrowsWithTheImpulse) {
    HitStop& stop = *HitStop::I;
    const float threshold = GameManager::I->impulse;
    // The expected lengths below are worked out for this threshold, so a changed level setting
    // fails here first.
    ASSERT_EQ(threshold, 40.0f);
    struct Case {
        float impulse;
        bool shock;
        double seconds;  // freeze length: 30 ms past the threshold to 150 ms at 120 past it
    };
    // The length is 30 ms plus 1 ms for each unit past the threshold: 70 is 30 past, giving 0.06
    // s. A shock multiplies that by 1.5, so 70 gives 0.09 s, and 130 would give 0.18 s but is held
    // to 0.15 s. An impulse of exactly 40 does not freeze, even as a shock.
    const Case cases[] = {
        {10.0f, false, 0.0},   {40.0f, false, 0.0},   {40.5f, false, 0.0305}, {70.0f, false, 0.06},
        {100.0f, false, 0.09}, {160.0f, false, 0.15}, {900.0f, false, 0.15},  {40.0f, true, 0.0},
        {70.0f, true, 0.09},   {100.0f, true, 0.135}, {130.0f, true, 0.15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "impulse " << c.impulse << (c.shock ? ", shock" : ""));
        EXPECT_NEAR(stop.Length(c.impulse, threshold, c.shock), c.seconds, 1e-4);
        const float scaleBefore = lf::Time::timeScale();
        // Hit returns the same length as Length only when no freeze is already running, because a
        // running one is added to. Each case therefore has to run its freeze out before the next
        // begins.
        EXPECT_NEAR(stop.Hit(c.impulse, threshold, c.shock), c.seconds, 1e-4);
        // The frame of the hit has run its game time; the freeze is what follows, in 1 ms frames.
        EXPECT_NEAR(MeasureFreeze(), c.seconds, 0.0015);
        EXPECT_FALSE(stop.frozen());
        EXPECT_EQ(lf::Time::timeScale(), scaleBefore);
    }
}

TEST_F(HitFeedback, HitsDuringAFreezeLengthenItUpToTheLongestFreezeOnly) {
    HitStop& stop = *HitStop::I;
    EXPECT_NEAR(stop.Hit(70.0f, 40.0f, false), 0.06, 1e-4);
    // Uses up 20 ms of the first 60 ms freeze, so the next hit lands in the middle of it.
    for (int i = 0; i < 20; ++i) h().engine().Frame(0.001);
    // The returned value is the whole length counted from the start of the freeze, 0.06 + 0.06,
    // not the 0.10 s that remain.
    EXPECT_NEAR(stop.Hit(70.0f, 40.0f, false), 0.12, 1e-4);
    // Another 0.09 s would make 0.21 s, so the limit applies to the sum and not to each hit alone.
    EXPECT_NEAR(stop.Hit(100.0f, 40.0f, false), 0.15, 1e-4) << "capped";
    // The 20 ms stepped before the second hit are added back, since only the remaining 0.13 s can
    // still be measured.
    EXPECT_NEAR(MeasureFreeze() + 0.02, 0.15, 0.0015);
}

TEST_F(HitFeedback, NoFreezeWhileADialogOrTheLevelEndViewIsUp) {
    HitStop& stop = *HitStop::I;
    struct Case {
        const char* what;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"a dialog", [] { DialogManager::I->Open("SetDialog"); }},
        {"the level-end view", [] { ViewManager::I->Open("EndView"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the game view back and closes the dialog left by the previous case, so that each
        // case is blocked by its own cause alone.
        ViewManager::I->Open("GameView");
        DialogManager::I->CloseAll();
        h().StepFrames(2);
        ASSERT_FALSE(HitStop::Blocked());
        c.open();
        h().StepFrames(2);
        EXPECT_TRUE(HitStop::Blocked());
        // This impulse with a shock would otherwise give the longest freeze, so a zero can only
        // come from the block.
        EXPECT_EQ(stop.Hit(160.0f, 40.0f, true), 0.0f);
        EXPECT_FALSE(stop.frozen());
        EXPECT_EQ(MeasureFreeze(), 0.0);
    }
    // A freeze under way ends as soon as a dialog comes up.
    DialogManager::I->CloseAll();
    ViewManager::I->Open("GameView");
    h().StepFrames(2);
    // This freeze would last 0.15 s. Only two frames of 10 ms follow, so it cannot have run out by
    // itself when the test finds it over.
    ASSERT_GT(stop.Hit(160.0f, 40.0f, false), 0.0f);
    h().engine().Frame(0.01);
    DialogManager::I->Open("SetDialog");
    h().engine().Frame(0.01);
    EXPECT_FALSE(stop.frozen());
    EXPECT_EQ(lf::Time::timeScale(), 1.0f);
}

TEST_F(HitFeedback, TheWinTestStillRunsTwoSecondsOfGameTimeAfterTheDeathThroughFreezeAndSlowMotion) {
    Human& human = Character();
    const double realAtStart = lf::Time::unscaledTimeAsDouble();
    const double death = KillOnTheBlade(human);
    ASSERT_GE(death, 0.0) << "the slam onto the blade did not kill";
    const double realAtDeath = lf::Time::unscaledTimeAsDouble();
    ASSERT_GT(realAtDeath, realAtStart);
    EXPECT_TRUE(HitStop::I->frozen()) << "a lethal hit well past the threshold freezes";
    EXPECT_TRUE(WinMoment::I->active());

    // A change of this number is how the loop below notices that the win test has passed.
    const int levelBefore = GameManager::I->lv();
    float slowest = 1.0f;
    bool confetti = false, banner = false;
    std::vector<float> bannerScales;
    double completedAt = -1.0, realAtCompletion = -1.0;
    // Limited to 10 real seconds, so a level that never completes fails the assertion after the
    // loop instead of hanging.
    while (completedAt < 0.0 && lf::Time::unscaledTimeAsDouble() - realAtDeath < 10.0) {
        h().StepFrames(1);
        // Frames inside the freeze count as full speed. Otherwise the freeze's own time scale
        // could be taken for the lowest point of the slow motion.
        slowest = std::min(slowest, HitStop::I->frozen() ? 1.0f : lf::Time::timeScale());
        confetti = confetti || WinMoment::I->confettiShown();
        if (lf::GameObject* b = WinMoment::I->bannerShown()) {
            banner = true;
            bannerScales.push_back(b->transform().localScale().x);
        }
        if (GameManager::I->lv() != levelBefore) {
            completedAt = lf::Time::timeAsDouble();
            realAtCompletion = lf::Time::unscaledTimeAsDouble();
        }
    }
    ASSERT_GE(completedAt, 0.0) << "the level was never completed";
    // Both times are read once per frame, so they may differ from the exact two seconds by one
    // frame at 60 Hz.
    EXPECT_NEAR(completedAt - death, 2.0, 1.0 / 60.0 + 1e-6) << "game seconds from the death to the win test";
    EXPECT_GT(realAtCompletion - realAtDeath, 2.0 + 0.3) << "the freeze and the slow motion take real time";
    // The scale is sampled once per frame, hence the looser tolerance.
    EXPECT_NEAR(slowest, WinMoment::I->slowScale, 0.02);
    EXPECT_EQ(lf::Time::timeScale(), 1.0f) << "back to normal speed by the win test";
    EXPECT_TRUE(confetti);
    ASSERT_TRUE(banner);
    // It pops up: from half size to full, overshooting a little on the way.
    EXPECT_GE(bannerScales.front(), WinMoment::I->bannerPopScale);
    EXPECT_LT(bannerScales.front(), 0.8f) << "the first frame of the pop";
    EXPECT_NEAR(bannerScales.back(), 1.0f, 1e-3);
    EXPECT_GT(*std::max_element(bannerScales.begin(), bannerScales.end()), 1.0f);
}

TEST_F(HitFeedback, TheSlowMotionEasesDownAndBackInsideTheTwoSecondsOfGameTime) {
    const WinMoment& m = *WinMoment::I;
    // The whole curve has to end before the win test at 2 s, or the level would complete while
    // still slowed.
    ASSERT_LT(m.length(), 2.0f);
    // The curve has four stretches: full speed for startDelay, easing down until `down`, held at
    // slowScale until `up`, then easing back until length().
    const float down = m.startDelay + m.easeDownSeconds, up = down + m.holdSeconds;
    struct Case {
        float at;
        float scale;
    };
    // Checks the curve at each joint between stretches, and at 1.99 s to show that it stays at
    // full speed once it is over.
    const Case cases[] = {{0.0f, 1.0f},      {m.startDelay, 1.0f}, {down, m.slowScale},
                          {up, m.slowScale}, {m.length(), 1.0f},   {1.99f, 1.0f}};
    for (const Case& c : cases) EXPECT_NEAR(m.ScaleAt(c.at), c.scale, 1e-4) << c.at << " s";
    float prev = 1.0f;  // never rises on the way down, never falls on the way back
    for (float t = 0.0f; t < down; t += 0.01f) {
        EXPECT_LE(m.ScaleAt(t), prev + 1e-6f);
        prev = m.ScaleAt(t);
    }
    for (float t = up; t < m.length(); t += 0.01f) {
        EXPECT_GE(m.ScaleAt(t), prev - 1e-6f);
        prev = m.ScaleAt(t);
    }
}

TEST_F(HitFeedback, SurfacesAreToldApartByHitSurfaceTagAndName) {
    lf::Scene& scene = h().scene();
    const ImpactFeedback& f = *ImpactFeedback::I;
    lf::GameObject& knife = scene.CreateGameObject("Knife1");
    // Its own name says nothing about a blade. It must be told by its parent Knife1, as a hit may
    // land on a child's collider.
    lf::GameObject& edge = scene.CreateGameObject("Edge", &knife.transform());
    lf::GameObject& socket = scene.CreateGameObject("Plate");
    // The name gives no hint here, so only the tag can make it a socket.
    socket.tag("Socket");
    lf::GameObject& saw = scene.CreateGameObject("RoundThing");
    // The component decides where name and tag say nothing. Its kind and sound are separate: this
    // object classifies as a blade but plays the "Saw" set instead of "Blade".
    HitSurface& own = saw.AddComponent<HitSurface>();
    own.kind = "blade";
    own.sound = "Saw";
    struct Case {
        const lf::GameObject* object;
        SurfaceKind kind;
        const char* set;
    };
    // GroundFloorLamp contains both "Ground" and "Floor" yet is a prop, so a loose substring match
    // would fail here. Crate shows that an object with no sign of its kind falls back to Prop.
    const Case cases[] = {
        {&edge, SurfaceKind::Blade, "Blade"},
        {&scene.CreateGameObject("Stage_Ground"), SurfaceKind::Floor, "Floor"},
        {&socket, SurfaceKind::Socket, "Socket"},
        {&scene.CreateGameObject("Crate"), SurfaceKind::Prop, "Prop"},
        {&scene.CreateGameObject("GroundFloorLamp"), SurfaceKind::Prop, "Prop"},
        {&saw, SurfaceKind::Blade, "Saw"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.Classify(*c.object), c.kind) << c.object->name();
        EXPECT_EQ(f.SoundSet(*c.object), c.set) << c.object->name();
    }
}

TEST_F(HitFeedback, TheImpactSoundMixesCrackThumpAndTailByHardnessAndHonoursTheEffectSwitch) {
    ImpactSound& sound = *ImpactSound::I;
    // The volumes below depend on these two ends of the hardness range.
    ASSERT_EQ(sound.minImpulse, 12.0f);
    ASSERT_EQ(sound.fullImpulse, 160.0f);
    struct Case {
        const char* set;
        float impulse;
        bool lethal;
        float crack, thump, tail;  // volume of each layer; 0: not played
    };
    // Hardness runs from 0 at 12 to 1 at 160, so 86 gives 74 / 148 = 0.5. The crack plays at the
    // hardness, the thump at 0.4 + 0.5 times it, and the tail at 0.8 times it: 0.5, 0.65 and 0.4.
    // Above 160 it stays at 1. A lethal 41 would give only about 0.2 but is raised to 0.6.
    const Case cases[] = {
        {"Floor", 8.0f, false, 0.0f, 0.0f, 0.0f},   // too soft to sound
        {"Floor", 12.0f, false, 0.0f, 0.4f, 0.0f},  // the softest: the thump alone
        {"Prop", 86.0f, false, 0.5f, 0.65f, 0.4f},
        {"Blade", 160.0f, false, 1.0f, 0.9f, 0.8f},
        {"Socket", 500.0f, true, 1.0f, 0.9f, 0.8f},
        {"Blade", 41.0f, true, 0.6f, 0.7f, 0.48f},  // a lethal hit sounds at least this hard
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.set << " at " << c.impulse);
        // Clears the previous case's clips, which could still be playing and would be counted with
        // this one's.
        AudioManager::I->StopAllEffect();
        const int layers = (c.crack > 0) + (c.thump > 0) + (c.tail > 0);
        EXPECT_EQ(sound.Play(c.set, c.impulse, c.lethal, nullptr), layers);
        std::map<std::string, float> playing = Playing();
        // With the count equal to the layers, no clip outside this set can be playing either.
        EXPECT_EQ(int(playing.size()), layers);
        const std::pair<const char*, float> want[] = {
            {"Crack", c.crack}, {"Thump", c.thump}, {"Tail", c.tail}};
        for (const auto& [layer, volume] : want) {
            const std::string clip = ImpactSound::ClipName(c.set, layer);
            if (volume > 0) {
                ASSERT_TRUE(playing.count(clip)) << clip;
                EXPECT_NEAR(playing[clip], volume, 1e-3) << clip;
            } else {
                EXPECT_FALSE(playing.count(clip)) << clip;
            }
        }
        h().StepSeconds(0.2);  // past the soft hits' cooldown
    }
    // A soft hit of the same character within the cooldown stays silent; a lethal one does not.
    AudioManager::I->StopAllEffect();
    Human& human = Character();
    // At 50 the hardness is above zero, so all three layers sound. The next two calls follow
    // without a frame between them, well inside the cooldown.
    EXPECT_EQ(sound.Play("Floor", 50.0f, false, &human), 3);
    EXPECT_EQ(sound.Play("Floor", 50.0f, false, &human), 0);
    EXPECT_EQ(sound.Play("Blade", 50.0f, true, &human), 3);
    // Effects switched off: nothing starts.
    AudioManager::I->StopAllEffect();
    AudioManager::I->effectMuted(true);
    // Lets the cooldown pass, so that the silence below comes from the switch alone.
    h().StepSeconds(0.2);
    EXPECT_EQ(sound.Play("Blade", 160.0f, true, &human), 0);
    EXPECT_TRUE(Playing().empty());
}

TEST_F(HitFeedback, ALethalBladeHitSoundsTheBladeLayersOverTheDeathsCrash) {
    Human& human = Character();
    ASSERT_GE(KillOnTheBlade(human), 0.0);
    // Read as soon as the death has been seen, while the short clips are still playing.
    std::map<std::string, float> playing = Playing();
    for (const char* clip : {"Impact-Blade-Crack", "Impact-Blade-Thump", "Impact-Blade-Tail", "Crash-Effect"})
        EXPECT_TRUE(playing.count(clip)) << clip;
    for (const char* clip : {"Impact-Floor-Crack", "Impact-Prop-Crack", "Impact-Socket-Crack"})
        EXPECT_FALSE(playing.count(clip)) << clip;
}

TEST_F(HitFeedback, BladeAndFloorHitsThrowTheirEffectInTheArtSetInUse) {
    HitEffects& fx = *HitEffects::I;
    struct Case {
        GameInfor style;
        SurfaceKind kind;
        float impulse;
        bool lethal;
        const char* effect;  // "" for none
    };
    // The effect depends on both the surface kind and the art style. Sockets and props show
    // nothing even for a hard lethal hit, and a floor hit of 10 is below what raises dust.
    const Case cases[] = {
        {GameInfor::GC_HD, SurfaceKind::Blade, 60.0f, true, "BladeSpray(Clone)"},
        {GameInfor::GC_PIXEL, SurfaceKind::Blade, 60.0f, true, "BladeSprayPixel(Clone)"},
        {GameInfor::GC_HD, SurfaceKind::Floor, 30.0f, false, "DustPuff(Clone)"},
        {GameInfor::GC_PIXEL, SurfaceKind::Floor, 30.0f, false, "DustPuffPixel(Clone)"},
        {GameInfor::GC_HD, SurfaceKind::Floor, 10.0f, false, ""},  // too soft
        {GameInfor::GC_HD, SurfaceKind::Socket, 90.0f, true, ""},
        {GameInfor::GC_HD, SurfaceKind::Prop, 90.0f, true, ""},
    };
    // The style is static and outlives the test, so it is kept here and put back after the loop.
    const GameInfor style = GameMaster::style;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << SurfaceKindName(c.kind) << " at " << c.impulse);
        GameMaster::style = c.style;
        lf::GameObject* shown = fx.Hit(c.kind, {0.0f, 0.5f, 0.0f}, {0.0f, 1.0f, 0.0f}, c.impulse, c.lethal);
        if (!*c.effect) {
            EXPECT_EQ(shown, nullptr);
        } else {
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->name(), c.effect);
            // The reference turns false once the object is destroyed, which the raw pointer cannot
            // show. Nothing may use `shown` after the lifetime has passed.
            lf::Ref<lf::GameObject> kept(*shown);
            // Gives the particle systems time to emit before they are counted.
            h().StepFrames(2);
            int particles = 0;
            for (auto* p : shown->GetComponentsInChildren<lf::ParticleSystem>())
                particles += p->particleCount();
            EXPECT_GT(particles, 0);
            EXPECT_GT(shown->transform().forward().y, 0.99f) << "thrown along the normal";
            // Steps just past the lifetime, so the object is gone before the next case begins.
            h().StepSeconds(fx.lifetime + 0.1);
            EXPECT_FALSE(kept) << "gone after its lifetime";
        }
    }
    GameMaster::style = style;
    // A second soft puff inside the cooldown shows nothing.
    EXPECT_NE(fx.Hit(SurfaceKind::Floor, {}, {0.0f, 1.0f, 0.0f}, 30.0f, false), nullptr);
    EXPECT_EQ(fx.Hit(SurfaceKind::Floor, {}, {0.0f, 1.0f, 0.0f}, 30.0f, false), nullptr);
}

TEST_F(HitFeedback, ATornJointIsCappedOnBothEndsInTheCharactersMaterialAndGlowsWithIt) {
    Human& human = Character();
    Body* part = nullptr;
    // Keeps the last body whose joint is still connected. A cap goes on each side of the joint, so
    // a part without a connected body would not do.
    for (Body* b : human.GetComponentsInChildren<Body>())
        if (auto* j = b->GetComponent<lf::ConfigurableJoint>(); j && j->connectedBody()) part = b;
    ASSERT_NE(part, nullptr);
    // The character may already have mesh renderers, so the caps are proved by the difference of
    // two.
    const size_t before = human.GetComponentsInChildren<lf::MeshRenderer>().size();
    ASSERT_EQ(HitEffects::I->CapTornJoint(*part), 2);
    std::vector<lf::MeshRenderer*> all = human.GetComponentsInChildren<lf::MeshRenderer>();
    ASSERT_EQ(all.size(), before + 2);
    std::vector<lf::MeshRenderer*> caps;
    for (lf::MeshRenderer* r : all)
        if (r->gameObject().name() == "JointCap(Clone)") caps.push_back(r);
    ASSERT_EQ(caps.size(), 2u);
    auto* joint = part->GetComponent<lf::ConfigurableJoint>();
    // The order matters: the part's own cap is expected first in the list and the connected body's
    // cap second.
    EXPECT_EQ(caps[0]->transform().parent(), &part->transform());
    EXPECT_EQ(caps[1]->transform().parent(), &joint->connectedBody()->transform());
    for (lf::MeshRenderer* cap : caps) {
        // The very same material is expected, not a copy that looks alike, so the caps match the
        // body in whichever style it has.
        EXPECT_EQ(cap->sharedMaterial(), human.body->sharedMaterial());
        // Measured in world scale, so the cap has the same size whatever the scale of the bone it
        // hangs on.
        EXPECT_NEAR(cap->transform().lossyScale().x, HitEffects::I->capSize, 1e-4);
    }
    // The caps were added before this call, so the death has to light them along with the body, or
    // they would stay dark against it.
    human.Death();
    for (lf::MeshRenderer* cap : caps) EXPECT_TRUE(cap->materials()[0]->IsKeywordEnabled("_EMISSION"));
}

}  // namespace
}  // namespace gameplaytest
