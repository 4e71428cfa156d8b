/*
 * Replays recorded kills by writing old poses onto the live bodies, so whatever is shown has to be
 * bracketed by Enter, which saves the live state and freezes time, and Leave, which puts it back.
 * Clips cuts step ranges out of the recorder, and Show maps a replay time to one recorded step and
 * one camera position. Play, Update, LateUpdate and Stop drive this interactively through live_,
 * clips_ and time_. Render runs the same bracket by itself to draw a GIF, which SaveGif and the
 * exit path write to disk.
 */
#include "game/gameplay/KillCam.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/app/Application.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Transform.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/GifWriter.h"
#include "engine/render/SceneCapture.h"
#include "engine/time/Time.h"
#include "game/gameplay/LevelBounds.h"
#include "game/gameplay/PoseRecorder.h"

lf::Ref<KillCam> KillCam::I;

/// What the replay changes and gives back on leaving.
struct KillCam::Live {
    std::vector<std::pair<lf::Ref<lf::Transform>, PoseRecorder::Pose>> poses;
    /// The physics layer teleports bodies whose transform changed: the flags go back as found.
    std::vector<std::pair<lf::Ref<lf::Transform>, bool>> changed;
    /// Window cameras drawn under the kill cam, with what they drew.
    struct Muted {
        lf::Ref<lf::Camera> camera;
        int cullingMask;
        lf::CameraClearFlags clearFlags;
    };
    std::vector<Muted> masks;
    float timeScale = 1.0f;
    /// Direction (around +Y) from the body towards the level camera when the replay started.
    float azimuth = 0.0f;
};

KillCam::KillCam() = default;
KillCam::~KillCam() = default;

void KillCam::Awake() {
    I = lf::Ref<KillCam>(this);
    // The camera object stays off until Enter switches it on, so it draws nothing over the running
    // level.
    if (camera) camera->gameObject().SetActive(false);
}

void KillCam::Attach(lf::Transform& parent) {
    // Just the direct children are searched, which is where Instantiate puts the template, so a
    // second call adds no second kill cam.
    for (int i = 0; i < parent.childCount(); ++i)
        if (parent.GetChild(i)->GetComponent<KillCam>()) return;
    lf::GameObject* tpl = lf::Resources::LoadPrefab(kTemplate);
    if (!tpl) throw std::runtime_error(fmt::format("kill cam template '{}' is missing", kTemplate));
    lf::Instantiate(*tpl, &parent);
}

std::vector<KillCam::Clip> KillCam::Clips(bool lastOnly) const {
    std::vector<Clip> out;
    const PoseRecorder* rec = PoseRecorder::I.get();
    if (!rec) return out;
    const float dt = lf::Time::fixedDeltaTime();
    // Seconds become whole physics steps: at a fixed step of 0.02 s, a roll of 1.5 s is 75 steps.
    // A negative roll counts as zero.
    const auto before = int64_t(std::lround(std::max(preRoll, 0.0f) / dt));
    const auto after = int64_t(std::lround(std::max(postRoll, 0.0f) / dt));
    for (const PoseRecorder::Kill& k : rec->kills()) {
        // A kill whose body is gone has nothing to orbit, so it gives no clip.
        if (!k.focus) continue;
        // The range is cut to what the recorder still holds. A kill at step 40 with 75 steps of
        // pre-roll and a first step of 0 starts at 0, not at -35. Right after a kill, the end is
        // likewise the last step recorded so far.
        out.push_back({std::max(rec->firstStep(), k.step - before), k.step,
                       std::min(rec->lastStep(), k.step + after), k.focus});
    }
    if (lastOnly && out.size() > 1) out.erase(out.begin(), out.end() - 1);
    return out;
}

double KillCam::Duration(const std::vector<Clip>& clips) const {
    double total = 0.0;
    for (const Clip& c : clips) total += c.seconds(lf::Time::fixedDeltaTime());
    return total;
}

void KillCam::speed(float value) {
    // The lower limit is kept above zero, and the upper limit is never below it, because
    // std::clamp needs ordered bounds. A content value of 0 for minSpeed therefore still lets the
    // replay advance.
    const float lo = std::max(minSpeed, 1e-3f);
    speed_ = std::clamp(value, lo, std::max(maxSpeed, lo));
}

void KillCam::Enter(Live& live) const {
    const PoseRecorder* rec = PoseRecorder::I.get();
    if (rec) {
        // Live poses are copied before any Show call, as Show overwrites the same transforms with
        // recorded ones.
        for (const auto& t : rec->tracks())
            if (t) live.poses.push_back({t, {t->localPosition(), t->localRotation()}});
        if (lf::GameObject* level = rec->level()) {
            // An explicit stack walks the whole level, the root included, so that the flag of
            // every transform is noted and not just those of the recorded tracks.
            std::vector<lf::Transform*> stack{&level->transform()};
            while (!stack.empty()) {
                lf::Transform* t = stack.back();
                stack.pop_back();
                live.changed.emplace_back(lf::Ref<lf::Transform>(t), t->hasChanged);
                for (int i = 0; i < t->childCount(); ++i) stack.push_back(t->GetChild(i));
            }
        }
    }
    // The scale has to be read before it is set to zero, or Leave would restore a frozen game.
    live.timeScale = lf::Time::timeScale();
    lf::Time::timeScale(0.0f);

    lf::Camera* mine = camera.get();
    lf::Camera* main = lf::Camera::main();
    if (mine) {
        if (main) {
            // Our camera takes over the level camera's mask and background first; the loop below
            // sets that mask to 0.
            mine->cullingMask = main->cullingMask;
            mine->clearFlags = main->clearFlags;
            mine->backgroundColor = main->backgroundColor;
            mine->horizonColor = main->horizonColor;
        }
        // The level camera keeps running (its rig follows it) but draws nothing under ours.
        for (lf::Camera* c : gameObject().scene()->FindObjectsOfType<lf::Camera>())
            if (c != mine && c->enabled() && !c->targetTexture) {
                live.masks.push_back({lf::Ref<lf::Camera>(c), c->cullingMask, c->clearFlags});
                c->cullingMask = 0;
                c->clearFlags =
                    lf::CameraClearFlags::Nothing;  // the frame starts cleared; ours draws the sky
            }
        mine->gameObject().SetActive(true);
    }
    live.azimuth = 0.0f;
    const std::vector<Clip> clips = Clips(false);
    if (main && !clips.empty() && clips.front().focus) {
        const glm::vec3 d = main->transform().position() - clips.front().focus->position();
        // The angle is measured from +Z towards +X, which matches the sin and cos used for the eye
        // in Show. A level camera straight along +Z from the body gives 0. One directly above or
        // below has no usable direction, so the angle stays 0.
        if (std::abs(d.x) + std::abs(d.z) > 1e-4f) live.azimuth = std::atan2(d.x, d.z);
    }
}

void KillCam::Leave(Live& live) const {
    // Poses go back first and the change flags after them, so that writing the poses leaves no
    // mark that would make physics teleport the bodies. Transforms and cameras destroyed in the
    // meantime are skipped.
    for (const auto& [t, pose] : live.poses)
        if (t) t->SetLocalPoseExact(pose.localPosition, pose.localRotation);
    for (const auto& [t, flag] : live.changed)
        if (t) t->hasChanged = flag;
    for (const Live::Muted& m : live.masks)
        if (lf::Camera* c = m.camera.get()) {
            c->cullingMask = m.cullingMask;
            c->clearFlags = m.clearFlags;
        }
    if (camera) camera->gameObject().SetActive(false);
    lf::Time::timeScale(live.timeScale);
}

void KillCam::Show(const std::vector<Clip>& clips, double t) const {
    const PoseRecorder* rec = PoseRecorder::I.get();
    if (!rec || clips.empty()) return;
    const float dt = lf::Time::fixedDeltaTime();
    const Clip* clip = &clips.back();
    double local = t;
    // Each clip passed takes its length off the time. With two clips of 151 steps at 0.02 s (3.02
    // s each), t = 4.01 lands 0.99 s into the second clip, which is its step 49 counted from 0. A
    // time past the end stays on the last clip.
    for (const Clip& c : clips) {
        if (local < c.seconds(dt)) {
            clip = &c;
            break;
        }
        local -= c.seconds(dt);
    }
    local = std::clamp(local, 0.0, clip->seconds(dt));
    // At the very end of a clip the division yields one step too many, so the result is capped at
    // the last step.
    const int64_t step = std::min(clip->last, clip->first + int64_t(std::floor(local / dt)));
    rec->Apply(step);
    lf::Camera* cam = camera.get();
    if (!cam || !clip->focus) return;
    // The focus is read after Apply, so the camera follows the body in its recorded pose.
    const glm::vec3 focus = clip->focus->position();
    // The camera swings back and forth instead of circling. With the defaults it reaches the full
    // 60 degrees after 1.8 s, when 50 * 1.8 = 90 degrees gives a sine of 1. The time is local to
    // the clip, so each clip starts from the same angle.
    const float swing = glm::radians(orbitArc) * std::sin(glm::radians(orbitSpeed) * float(local));
    // A running replay has its angle in live_; Render has no live_ and leaves its angle in
    // azimuth_ before calling.
    const float a = (live_ ? live_->azimuth : azimuth_) + swing;
    glm::vec3 eye = focus + glm::vec3(std::sin(a) * orbitRadius, orbitHeight, std::cos(a) * orbitRadius);
    // Sideways and up the camera stays inside the level's play space, so it never looks at the
    // back of a wall (the front of the room is open to the camera).
    if (lf::GameObject* level = rec->level())
        if (const LevelBounds* bounds = level->GetComponent<LevelBounds>()) {
            const lf::Transform& bt = bounds->transform();
            glm::vec3 local = bt.InverseTransformPoint(eye);
            // The lower limit of zero keeps the clamp bounds ordered when the margin exceeds half
            // the box. For a box of 8 x 5 and a margin of 0.25, x may reach 3.75 and y 2.25 from
            // the centre.
            const glm::vec3 half = glm::max(bounds->size * 0.5f - glm::vec3(wallMargin), glm::vec3(0.0f));
            local.x = std::clamp(local.x, bounds->center.x - half.x, bounds->center.x + half.x);
            local.y = std::clamp(local.y, bounds->center.y - half.y, bounds->center.y + half.y);
            eye = bt.TransformPoint(local);
        }
    const glm::vec3 forward = glm::normalize(focus - eye);
    cam->transform().SetPositionAndRotation(eye, glm::quatLookAtLH(forward, glm::vec3(0.0f, 1.0f, 0.0f)));
}

bool KillCam::Play() {
    if (playing_) return true;
    // The clip list is taken once and kept until Stop, so the replay's length does not depend on
    // what the recorder does meanwhile. An empty list returns before anything has been changed.
    clips_ = Clips(false);
    if (clips_.empty()) return false;
    live_ = std::make_unique<Live>();
    Enter(*live_);
    playing_ = true;
    time_ = 0.0;
    speed_ = 1.0f;
    // The first frame is put up at once; live_ must be filled by then because Show takes the orbit
    // angle from it.
    Show(clips_, time_);
    return true;
}

void KillCam::Stop() {
    if (!playing_) return;
    // Leave needs the saved state, so live_ is released after it.
    Leave(*live_);
    live_.reset();
    playing_ = false;
    clips_.clear();
}

void KillCam::time(double t) {
    const double total = Duration(clips_);
    // In a replay of 6.04 s a jump to 7 shows 0.96, while negative times go to the start. Without
    // clips the length is 0, and fmod by zero would give NaN.
    time_ = total > 0.0 ? std::fmod(std::max(t, 0.0), total) : 0.0;
}

void KillCam::Update() {
    if (!playing_) return;
    const double total = Duration(clips_);
    // Unscaled time is used because the replay itself holds the time scale at 0.
    time_ += double(lf::Time::unscaledDeltaTime()) * speed_;
    if (total > 0.0 && time_ >= total) time_ = std::fmod(time_, total);  // the replay loops
}

void KillCam::LateUpdate() {
    if (playing_) {
        // Other code may set the time scale during a replay. It is forced back here, and Leave
        // later restores the value saved by Enter.
        if (lf::Time::timeScale() != 0.0f) lf::Time::timeScale(0.0f);  // nothing moves under the replay
        Show(clips_, time_);
        return;
    }
    CaptureForExit();
}

std::unique_ptr<lf::GifWriter> KillCam::Render(bool lastOnly) const {
    const std::vector<Clip> clips = Clips(lastOnly);
    if (clips.empty() || !lf::SceneCapture::Available()) return {};
    Live live;
    // The live state is kept in a local so that this const method works without a running replay.
    // Leave has to follow the loop, or the level would stay frozen in a recorded pose.
    Enter(live);
    // Show reads the orbit's start from live_; a render outside a replay uses its own.
    azimuth_ = live.azimuth;
    const double total = Duration(clips);
    const float fps = gifFps > 0.0f ? gifFps : 15.0f;
    // A single clip of 3.02 s at 15 frames per second gives 45 frames. Even the shortest replay
    // yields one.
    const int frames = std::max(1, int(std::lround(total * fps)));
    std::unique_ptr<lf::GifWriter> gif;
    for (int i = 0; i < frames; ++i) {
        Show(clips, double(i) / fps);
        glm::ivec2 size(gifWidth, gifHeight);
        std::vector<uint8_t> pixels = lf::SceneCapture::Render(size);
        // The writer is created after the first capture and takes its dimensions from size as it
        // stands after that call.
        if (!gif) gif = std::make_unique<lf::GifWriter>(size.x, size.y, fps);
        gif->AddFrame(pixels);
    }
    Leave(live);
    return gif;
}

std::string KillCam::SaveGif(std::string& error) {
    const bool wasPlaying = playing_;
    const double t = time_;
    const float s = speed_;
    // The replay must end before Render enters its own, which would otherwise save recorded poses
    // and a time scale of 0 as the live state. Stop and Play reset the position and speed, hence
    // the copies above.
    Stop();
    std::unique_ptr<lf::GifWriter> gif = Render(false);
    if (wasPlaying && Play()) {  // the replay goes on where it was
        time_ = t;
        speed_ = s;
        Show(clips_, time_);
    }
    if (!gif) {
        error = lf::SceneCapture::Available() ? "no lethal hit to save" : "no renderer to draw the replay";
        return "";
    }
    const std::filesystem::path folder = lf::DataFolder::Path();
    std::string name;
    // The lowest free number is taken: with KillCam-1.gif and KillCam-3.gif present, the new file
    // is KillCam-2.gif.
    for (int n = 1;; ++n) {
        name = fmt::format("KillCam-{}.gif", n);
        if (!std::filesystem::exists(folder / name)) break;
    }
    if (!gif->Write((folder / name).string(), error)) return "";
    lf::Log::Info("Kill cam: saved {0} ({1} frames, {2} x {3})", (folder / name).string(), gif->frameCount(),
                  gif->width(), gif->height());
    return name;
}

void KillCam::CaptureForExit() {
    if (lf::Application::Options().killGif.empty() || !lf::SceneCapture::Available()) return;
    const PoseRecorder* rec = PoseRecorder::I.get();
    const std::vector<Clip> clips = Clips(true);
    // The hit's step identifies a kill, so each newest kill is drawn once and not again on every
    // frame.
    if (!rec || clips.empty() || clips.front().hit == exitGifHit_) return;
    const auto after = int64_t(std::lround(std::max(postRoll, 0.0f) / lf::Time::fixedDeltaTime()));
    // A hit at step 500 with 75 steps of post-roll is drawn once step 575 is recorded.
    if (rec->lastStep() < clips.front().hit + after) return;  // the after-roll is still being recorded
    exitGif_ = Render(true);
    exitGifHit_ = clips.front().hit;
}

int KillCam::WriteExitGif(const std::string& file, int code) {
    Stop();
    const std::vector<Clip> clips = Clips(true);
    // At exit there is no more waiting: a newest hit not drawn yet is drawn with as much post-roll
    // as was recorded. If the recorder holds no kill any more, the GIF captured earlier is
    // written.
    if (!clips.empty() && clips.front().hit != exitGifHit_ && lf::SceneCapture::Available()) {
        exitGif_ = Render(true);
        exitGifHit_ = clips.front().hit;
    }
    if (!exitGif_) {
        std::cerr << "limbfall: --kill-gif: no lethal hit was recorded in this run; " << file
                  << " not written\n";
        // An exit code that already reports a failure is kept; just 0 turns into 1.
        return code != 0 ? code : 1;
    }
    std::string error;
    if (!exitGif_->Write(file, error)) {
        std::cerr << "limbfall: --kill-gif: " << error << "\n";
        return code != 0 ? code : 1;
    }
    lf::Log::Info("Kill cam: wrote {0} ({1} frames, {2} x {3})", file, exitGif_->frameCount(),
                  exitGif_->width(), exitGif_->height());
    return code;
}

namespace {
const auto kReg = lf::Register<KillCam>("KillCam")
                      .Field("camera", &KillCam::camera)
                      .Field("preRoll", &KillCam::preRoll)
                      .Field("postRoll", &KillCam::postRoll)
                      .Field("orbitSpeed", &KillCam::orbitSpeed)
                      .Field("orbitArc", &KillCam::orbitArc)
                      .Field("orbitRadius", &KillCam::orbitRadius)
                      .Field("orbitHeight", &KillCam::orbitHeight)
                      .Field("wallMargin", &KillCam::wallMargin)
                      .Field("minSpeed", &KillCam::minSpeed)
                      .Field("maxSpeed", &KillCam::maxSpeed)
                      .Field("dragPixelsPerDoubling", &KillCam::dragPixelsPerDoubling)
                      .Field("gifWidth", &KillCam::gifWidth)
                      .Field("gifHeight", &KillCam::gifHeight)
                      .Field("gifFps", &KillCam::gifFps);
const bool kHooks = [] {
    lf::StaticResets::Add([] { KillCam::I.reset(); });
    // Without the option the hook passes the exit code through. With it, a run that has no kill
    // cam counts as failed, so a caller can tell that no file was written.
    lf::Application::AddExitHook([](lf::Application& app, int code) {
        const std::string& file = app.options().killGif;
        if (file.empty()) return code;
        if (KillCam* cam = KillCam::I.get()) return cam->WriteExitGif(file, code);
        std::cerr << "limbfall: --kill-gif: this scene has no level container, so nothing was recorded\n";
        return code != 0 ? code : 1;
    });
    return true;
}();
}  // namespace
