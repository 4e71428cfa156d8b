#pragma once

#include <memory>
#include <mutex>
#include <vector>

namespace lf {

class AudioClip;

/// The software mixer: voices (clips playing with a volume, looping or not) summed into
/// stereo float frames (clips are stored as 16-bit samples and converted as they are summed). Playback state
/// follows the frame loop's clock (Advance), so whether a voice is playing is the same with a device, with
/// the dummy driver and headless; when a device pulls samples (Mix) a voice that ended on the clock still
/// plays out its last samples. Thread-safe: the device's callback thread mixes while the game thread plays
/// and stops.
class AudioMixer {
public:
    /// Starts a voice; returns its id (positive).
    int Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    /// Stops a voice at once.
    void Stop(int voice);
    /// True until a non-looping voice's clip has played to its end on the clock, or it stopped.
    bool IsPlaying(int voice) const;
    /// Seconds played by the voice on the clock (wrapped for loops); 0 when not playing.
    double Time(int voice) const;
    void SetVolume(int voice, float volume);
    void SetLoop(int voice, bool loop);
    /// Voices playing on the clock.
    int playingCount() const;

    /// Advances every voice's clock by `seconds` of real frame time.
    void Advance(double seconds);
    /// Whether a device pulls samples (voices that ended on the clock then play out).
    void rendering(bool on);
    /// Sums `frames` stereo frames into `out` (overwritten), clamped to [-1, 1].
    void Mix(float* out, int frames);
    /// Multiplies everything, default 1.
    void masterVolume(float v);
    float masterVolume() const;

private:
    struct Voice {
        int id;
        std::shared_ptr<const AudioClip> clip;
        float volume;
        bool loop;
        double clock = 0.0;    // seconds played on the frame clock
        long long cursor = 0;  // next frame the device renders
        bool ended = false;    // played out on the clock
    };
    Voice* Find(int id);
    const Voice* Find(int id) const;
    void Prune();

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    int lastId_ = 0;
    bool rendering_ = false;
    float master_ = 1.0f;
};

}  // namespace lf
