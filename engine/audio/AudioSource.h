#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace lf {

class AudioClip;

/// Plays a clip through the engine's mixer. Many sources play at once. Playback follows the
/// frame loop's real-time clock (it ignores the time scale), so a 1 s clip stops playing after
/// 1 s of frames, with or without a sound device. Disabling the source stops it.
class AudioSource : public Component {
public:
    /// The clip Play starts.
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void clip(std::shared_ptr<AudioClip> value);
    /// Starts over at the end, default false.
    bool loop() const { return loop_; }
    void loop(bool value);
    /// Gain 0..1, default 1.
    float volume() const { return volume_; }
    void volume(float value);
    /// Plays the clip each time the source is enabled, default true.
    bool playOnAwake() const { return playOnAwake_; }
    void playOnAwake(bool value) { playOnAwake_ = value; }
    /// Silences the source while keeping it playing, default false.
    bool mute() const { return mute_; }
    void mute(bool value);

    /// Plays the clip from its start (restarting it when it plays already).
    void Play();
    /// Stops the clip (one-shots keep playing).
    void Stop();
    /// True while the clip plays.
    bool isPlaying() const;
    /// Seconds into the clip; 0 when not playing.
    float time() const;
    /// Plays another clip once over whatever plays, scaled by `volumeScale`.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    void OnEnable() override;
    void OnDisable() override;

private:
    float Gain() const { return mute_ ? 0.0f : volume_; }

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool playOnAwake_ = true;
    bool mute_ = false;
    int voice_ = 0;
    std::vector<int> oneShots_;
};

}  // namespace lf
