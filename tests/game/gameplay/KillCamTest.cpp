// The kill cam: every body of the level recorded each fixed step in a ring of the last seconds,
// the lethal hits noted, replayed poses equal to the recorded ones bit for bit, and a replay
// that leaves the live level exactly as it found it.
#include <cstring>
#include <vector>

#include <gif_lib.h>

#include "engine/physics/Rigidbody.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SceneCapture.h"
#include "engine/time/Time.h"
#include "game/gameplay/KillCam.h"
#include "game/gameplay/LevelEvent.h"
#include "game/gameplay/PoseRecorder.h"
#include "tests/game/gameplay/GameplayScene.h"

namespace gameplaytest {
namespace {

/// Every track's pose as its transform holds it, and as the world sees it.
struct Snapshot {
    std::vector<glm::vec3> local, world;
    std::vector<glm::quat> localRot, worldRot;
};

Snapshot Take(const PoseRecorder& rec) {
    Snapshot s;
    for (const auto& t : rec.tracks()) {
        s.local.push_back(t->localPosition());
        s.localRot.push_back(t->localRotation());
        s.world.push_back(t->position());
        s.worldRot.push_back(t->rotation());
    }
    return s;
}

template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

bool SameBits(const Snapshot& a, const Snapshot& b) {
    return SameBits(a.local, b.local) && SameBits(a.localRot, b.localRot) && SameBits(a.world, b.world) &&
           SameBits(a.worldRot, b.worldRot);
}

class KillCamScene : public GameplayScene {
protected:
    PoseRecorder& Recorder() {
        EXPECT_TRUE(PoseRecorder::I);
        return *PoseRecorder::I;
    }
    KillCam& Cam() {
        EXPECT_TRUE(KillCam::I);
        return *KillCam::I;
    }
    void Kill() {
        Human& human = Character();
        human.isProtect = false;
        human.Death();
        ASSERT_FALSE(human.status);
    }
};

TEST_F(KillCamScene, ReplayedStepsEqualTheRecordedPosesBitForBit) {
    Boot("Fixtures/Levels/BladeFixture");
    PoseRecorder& rec = Recorder();
    h().StepGameSeconds(0.5);
    // Every rigid body of the level is a track, parents before children.
    const auto bodies = LevelRoot::I->content->gameObject().GetComponentsInChildren<lf::Rigidbody>();
    ASSERT_EQ(rec.tracks().size(), bodies.size());
    ASSERT_GT(bodies.size(), size_t(5));
    for (size_t i = 0; i < bodies.size(); ++i) EXPECT_EQ(rec.tracks()[i].get(), &bodies[i]->transform());

    // Moments taken by recording one step by hand right after the snapshot: before the kill,
    // the kill, the limp fall after it, at rest.
    struct Moment {
        const char* name;
        double after;  // seconds stepped before the snapshot
        bool killFirst;
    };
    const Moment moments[] = {{"standing", 0.3, false},
                              {"the kill", 0.0, true},
                              {"falling limp", 0.25, false},
                              {"later", 0.7, false}};
    std::vector<std::pair<int64_t, Snapshot>> taken;
    for (const Moment& m : moments) {
        if (m.killFirst) Kill();
        h().StepGameSeconds(m.after);
        Snapshot s = Take(rec);
        rec.Record();
        taken.emplace_back(rec.lastStep(), std::move(s));
    }
    // The limp body moved between the moments (a replay of a still level would prove nothing).
    EXPECT_FALSE(SameBits(taken[1].second.world, taken[2].second.world));

    const int64_t killStep = taken[1].first;
    h().StepGameSeconds(0.5);
    const Snapshot live = Take(rec);
    rec.Record();
    const int64_t liveStep = rec.lastStep();
    for (size_t i = 0; i < taken.size(); ++i) {
        SCOPED_TRACE(moments[i].name);
        const auto& [step, want] = taken[i];
        auto poses = rec.PosesAt(step);
        ASSERT_EQ(poses.size(), want.local.size());
        for (size_t t = 0; t < poses.size(); ++t) {
            EXPECT_EQ(std::memcmp(&poses[t].localPosition, &want.local[t], sizeof(glm::vec3)), 0) << t;
            EXPECT_EQ(std::memcmp(&poses[t].localRotation, &want.localRot[t], sizeof(glm::quat)), 0) << t;
        }
        ASSERT_TRUE(rec.Apply(step));
        EXPECT_TRUE(SameBits(Take(rec), want));
    }

    // The kill: noted once, at the first step recorded dead, orbiting the pelvis.
    const auto kills = rec.kills();
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].step, killStep);
    EXPECT_EQ(kills[0].human.get(), &Character());
    EXPECT_EQ(kills[0].focus.get(), LevelEvent::FindBone(Character().transform(), "Bip001 Pelvis"));

    // Putting the newest step back gives the live level.
    ASSERT_TRUE(rec.Apply(liveStep));
    EXPECT_TRUE(SameBits(Take(rec), live));
}

TEST_F(KillCamScene, TheRingHoldsItsSecondsAndStopsOnceTheLevelIsOver) {
    struct Case {
        float seconds;
        size_t capacity;    // fixed steps of 0.02 s
        bool keepsTheKill;  // the ring is longer than the 2 s recorded after the kill
    };
    for (const Case c : {Case{8.0f, 400, true}, Case{0.5f, 25, false}, Case{0.1f, 5, false}}) {
        SCOPED_TRACE(c.seconds);
        Boot("Fixtures/Levels/BladeFixture");
        PoseRecorder& rec = Recorder();
        rec.seconds = c.seconds;
        rec.Reset();
        h().StepGameSeconds(double(c.capacity) * 0.02 + 0.5);
        EXPECT_EQ(rec.capacity(), c.capacity);
        // Only the newest `capacity` steps are held.
        EXPECT_EQ(rec.lastStep() - rec.firstStep() + 1, int64_t(c.capacity));
        EXPECT_TRUE(rec.PosesAt(rec.firstStep() - 1).empty());
        EXPECT_FALSE(rec.Apply(rec.firstStep() - 1));
        EXPECT_FALSE(rec.PosesAt(rec.lastStep()).empty());

        Kill();
        h().StepFrames(3);
        ASSERT_EQ(rec.kills().size(), 1u);
        const int64_t killStep = rec.kills()[0].step;
        // 2 s after the last death the ring holds still: the level-end view may show it for long.
        h().StepGameSeconds(2.1);
        EXPECT_TRUE(rec.finished());
        const int64_t last = rec.lastStep();
        EXPECT_EQ(last, killStep + 100);
        h().StepGameSeconds(10.0);
        EXPECT_EQ(rec.lastStep(), last);
        EXPECT_EQ(rec.kills().size(), c.keepsTheKill ? 1u : 0u);
        EXPECT_EQ(Cam().Clips().size(), c.keepsTheKill ? 1u : 0u);
    }

    // A restart records the new level instance from scratch.
    Boot("Fixtures/Levels/BladeFixture");
    PoseRecorder& rec = Recorder();
    h().StepGameSeconds(0.5);
    Kill();
    h().StepGameSeconds(0.2);
    lf::GameObject* before = rec.level();
    ASSERT_EQ(rec.kills().size(), 1u);
    LevelRoot::I->Init();
    h().StepGameSeconds(0.3);
    ASSERT_NE(rec.level(), nullptr);
    EXPECT_NE(rec.level(), before);
    EXPECT_TRUE(rec.kills().empty());
    EXPECT_EQ(
        rec.tracks().size(),
        LevelRoot::I->content->GetChild(0)->gameObject().GetComponentsInChildren<lf::Rigidbody>().size());
    for (const auto& t : rec.tracks()) EXPECT_TRUE(t);
}

TEST_F(KillCamScene, TheReplayShowsTheRecordedStepsAtItsSpeedAndGivesTheLevelBackUntouched) {
    // Two runs of the same level and seed: one watches the replay for a while after the kill,
    // the other does not. After the replay both go on identically.
    Snapshot afterReplay[2];
    for (int run = 0; run < 2; ++run) {
        const bool watch = run == 0;
        SCOPED_TRACE(watch ? "watching" : "not watching");
        Boot("Fixtures/Levels/BladeFixture");
        PoseRecorder& rec = Recorder();
        KillCam& cam = Cam();
        h().StepGameSeconds(1.0);
        EXPECT_FALSE(cam.Play());  // nothing to show yet
        Kill();
        h().StepGameSeconds(0.6);
        if (watch) {
            const Snapshot live = Take(rec);
            lf::Camera* level = lf::Camera::main();
            ASSERT_NE(level, nullptr);
            const int mask = level->cullingMask;
            const auto clips = cam.Clips();
            ASSERT_EQ(clips.size(), 1u);
            EXPECT_EQ(clips[0].hit, rec.kills()[0].step);
            EXPECT_EQ(clips[0].first, std::max(rec.firstStep(), clips[0].hit - 75));  // 1.5 s before
            EXPECT_EQ(clips[0].last, rec.lastStep());                                 // after-roll so far

            // The level-complete slow motion may be under way: the replay gives back whatever scale it found.
            const float scale = lf::Time::timeScale();
            ASSERT_TRUE(cam.Play());
            EXPECT_EQ(lf::Time::timeScale(), 0.0f);
            EXPECT_EQ(level->cullingMask, 0);
            ASSERT_TRUE(cam.camera && cam.camera->gameObject().activeInHierarchy());
            // Speeds between 1/16 and 4; the shown step follows the replay's time.
            struct Speed {
                float asked, got;
                int frames;
            };
            for (const Speed s : {Speed{1.0f, 1.0f, 20}, Speed{4.0f, 4.0f, 10}, Speed{50.0f, 4.0f, 5},
                                  Speed{0.0625f, 0.0625f, 30}, Speed{0.0001f, 0.0625f, 6}}) {
                SCOPED_TRACE(s.asked);
                cam.speed(s.asked);
                EXPECT_FLOAT_EQ(cam.speed(), s.got);
                const double t0 = cam.time();
                h().StepFrames(s.frames);
                const double total = cam.Duration(clips);
                EXPECT_NEAR(cam.time(), std::fmod(t0 + s.frames / 60.0 * s.got, total), 1e-6);
                const int64_t step =
                    std::min(clips[0].last, clips[0].first + int64_t(std::floor(cam.time() / 0.02)));
                Snapshot shown = Take(rec);
                auto poses = rec.PosesAt(step);
                ASSERT_EQ(poses.size(), shown.local.size());
                for (size_t t = 0; t < poses.size(); ++t)
                    ASSERT_EQ(std::memcmp(&poses[t].localPosition, &shown.local[t], sizeof(glm::vec3)), 0);
            }
            EXPECT_EQ(lf::Time::timeScale(), 0.0f);  // game time stood still throughout
            cam.Stop();
            EXPECT_TRUE(SameBits(Take(rec), live));
            EXPECT_EQ(lf::Time::timeScale(), scale);
            EXPECT_EQ(level->cullingMask, mask);
            EXPECT_FALSE(cam.camera->gameObject().activeInHierarchy());
        }
        h().StepGameSeconds(1.0);
        afterReplay[run] = Take(rec);
    }
    EXPECT_TRUE(SameBits(afterReplay[0], afterReplay[1]));
}

TEST_F(KillCamScene, SavedGifsHoldTheReplayAndLeaveTheLevelAsItWas) {
    lf::Window window;
    lf::Window::Options o;
    o.offscreen = true;
    o.visible = false;
    o.vsync = false;
    std::string error;
    ASSERT_TRUE(window.Open(o, error)) << error;
    {
        Boot("Fixtures/Levels/BladeFixture");
        KillCam& cam = Cam();
        lf::FrameRenderer renderer;
        error.clear();
        EXPECT_EQ(cam.SaveGif(error), "");  // no renderer bound yet
        EXPECT_EQ(error, "no renderer to draw the replay");
        lf::SceneCapture::Bind(&renderer, window.drawableSize());
        h().StepGameSeconds(1.0);
        EXPECT_EQ(cam.SaveGif(error), "");
        EXPECT_EQ(error, "no lethal hit to save");
        Kill();
        h().StepGameSeconds(1.6);  // the whole after-roll

        // Saved from the level, then again from inside a replay, which goes on where it was.
        struct Case {
            bool playing;
            const char* name;
        };
        const float scale = lf::Time::timeScale();  // the level-complete slow motion may be under way
        for (const Case c : {Case{false, "KillCam-1.gif"}, Case{true, "KillCam-2.gif"}}) {
            SCOPED_TRACE(c.name);
            if (c.playing) {
                ASSERT_TRUE(cam.Play());
                cam.speed(2.0f);
                h().StepFrames(12);
            }
            const Snapshot before = Take(Recorder());
            const double t = cam.time();
            const int frames = int(std::lround(cam.Duration(cam.Clips()) * cam.gifFps));
            EXPECT_EQ(cam.SaveGif(error), c.name) << error;
            EXPECT_TRUE(SameBits(Take(Recorder()), before));
            EXPECT_EQ(cam.playing(), c.playing);
            EXPECT_EQ(cam.time(), t);
            if (c.playing) {
                EXPECT_FLOAT_EQ(cam.speed(), 2.0f);
            }
            EXPECT_EQ(lf::Time::timeScale(), c.playing ? 0.0f : scale);

            int err = 0;
            GifFileType* gif = DGifOpenFileName((dataDir() / c.name).string().c_str(), &err);
            ASSERT_NE(gif, nullptr) << GifErrorString(err);
            EXPECT_EQ(DGifSlurp(gif), GIF_OK);
            EXPECT_EQ(gif->SWidth, cam.gifWidth);
            EXPECT_EQ(gif->SHeight, cam.gifHeight);
            EXPECT_EQ(gif->ImageCount, frames);
            EXPECT_GE(frames, 30);  // 1.5 s before the hit (from the level start at 1 s), 1.5 s after
            DGifCloseFile(gif, &err);
        }
        cam.Stop();
        lf::SceneCapture::Bind(nullptr, {});
    }
    window.Close();
}

}  // namespace
}  // namespace gameplaytest
