#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {
class Camera;
class GameObject;
class GifWriter;
class Transform;
}  // namespace lf
class PoseRecorder;

/// The kill cam: plays the lethal hits the PoseRecorder holds again, through its own camera
/// orbiting the killed body, and turns them into animated GIFs. While it plays, game time stands
/// still (time scale 0) and the bodies show recorded poses; closing puts back the live poses,
/// the time scale and the cameras exactly as they were. Every duration, speed and size below is
/// content (the template `Replay/KillCam`).
class KillCam : public lf::Component {
public:
    /// One lethal hit to show: steps [first, last] of the recorder, the hit at `hit`.
    struct Clip {
        int64_t first = 0;
        int64_t hit = 0;
        int64_t last = 0;
        lf::Ref<lf::Transform> focus;
        /// Seconds of replay time the clip lasts.
        double seconds(float fixedStep) const { return double(last - first + 1) * fixedStep; }
    };

    /// The kill cam of the running level container.
    static lf::Ref<KillCam> I;
    /// Resource path of the template the level container instantiates.
    static constexpr const char* kTemplate = "Replay/KillCam";

    /// Its camera: drawn above the level camera while the replay shows (starts disabled).
    lf::Ref<lf::Camera> camera;
    /// Seconds shown before each hit and after it (defaults 1.5 and 1.5).
    float preRoll = 1.5f;
    float postRoll = 1.5f;
    /// Orbit: degrees per second of replay time, the swing either side of the view the level
    /// camera had (degrees), distance and height above the body (meters).
    float orbitSpeed = 50.0f;
    float orbitArc = 60.0f;
    float orbitRadius = 3.2f;
    float orbitHeight = 0.5f;
    /// The camera keeps this far inside the level's LevelBounds sideways and up (meters).
    float wallMargin = 0.25f;
    /// Playback speeds a drag can pick, as multiples of real time (1/16 and 4 by default), and
    /// the horizontal drag in window pixels that doubles or halves the speed.
    float minSpeed = 0.0625f;
    float maxSpeed = 4.0f;
    float dragPixelsPerDoubling = 80.0f;
    /// GIF size in pixels and frames per second.
    int gifWidth = 270;
    int gifHeight = 480;
    float gifFps = 15.0f;

    /// Installs the kill cam template under `parent` (the level container) when it is not there.
    static void Attach(lf::Transform& parent);

    /// The clips of the lethal hits held, oldest first (just the newest with `lastOnly`).
    std::vector<Clip> Clips(bool lastOnly = false) const;
    /// Seconds of replay time of `clips`.
    double Duration(const std::vector<Clip>& clips) const;

    /// Starts showing the clips of every held hit; false (and nothing changes) when none is held.
    bool Play();
    /// True while a replay shows.
    bool playing() const { return playing_; }
    /// Back to the live level.
    void Stop();
    /// Playback speed, clamped to [minSpeed, maxSpeed].
    float speed() const { return speed_; }
    void speed(float value);
    /// Replay time shown, seconds from the start of the first clip.
    double time() const { return time_; }
    /// Jumps to replay time `t` (wrapped into the replay's length).
    void time(double t);

    /// Draws the clips into a GIF of gifWidth x gifHeight at gifFps (needs a renderer:
    /// SceneCapture); empty when no renderer runs or no hit is held.
    std::unique_ptr<lf::GifWriter> Render(bool lastOnly) const;
    /// Writes the replay of every held hit as a GIF into the data folder; returns its file name
    /// ("" with the reason in `error`).
    std::string SaveGif(std::string& error);
    /// `--kill-gif FILE` at exit: writes the newest hit (drawn now when it was not yet) to
    /// `file`; returns `code`, or 1 with a message when there is no hit or the file fails.
    int WriteExitGif(const std::string& file, int code);

    KillCam();
    ~KillCam() override;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    struct Live;
    /// Saves the live state and switches to the replay view (time, cameras).
    void Enter(Live& live) const;
    /// Restores what Enter saved.
    void Leave(Live& live) const;
    /// Puts replay time `t` of `clips` onto the bodies and the camera.
    void Show(const std::vector<Clip>& clips, double t) const;
    /// With `--kill-gif`: draws each hit once its after-roll is recorded, so the newest one is
    /// ready at exit even when its level is gone by then.
    void CaptureForExit();

    bool playing_ = false;
    std::vector<Clip> clips_;
    double time_ = 0.0;
    float speed_ = 1.0f;
    std::unique_ptr<Live> live_;
    /// The orbit's start for a render outside a replay.
    mutable float azimuth_ = 0.0f;

    std::unique_ptr<lf::GifWriter> exitGif_;
    int64_t exitGifHit_ = -1;
};
