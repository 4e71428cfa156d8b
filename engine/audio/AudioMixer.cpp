/*
 * Tracks each voice at two independent positions: a clock in seconds that Advance moves, and a
 * sample cursor that Mix moves. The clock alone decides what callers are told about playback,
 * while the cursor decides what is heard. Public methods take the mutex and the private helpers
 * rely on it being held, since it is not recursive. Voices are addressed by id, so calls for one
 * that is already gone do nothing or report it as not playing.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace lf {

// The caller must hold mutex_, and may use the pointer only until voices_ changes or the lock is
// released.
AudioMixer::Voice* AudioMixer::Find(int id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}
const AudioMixer::Voice* AudioMixer::Find(int id) const {
    return const_cast<AudioMixer*>(this)->Find(id);
}

int AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    std::lock_guard lock(mutex_);
    // Ids start at 1, which leaves 0 free for callers to mean "no voice". A null or empty clip
    // still uses up an id but adds no voice, so the other methods can rely on a clip with at least
    // one frame.
    int id = ++lastId_;
    if (clip && clip->samples() > 0) voices_.push_back(Voice{id, std::move(clip), volume, loop});
    return id;
}

void AudioMixer::Stop(int id) {
    std::lock_guard lock(mutex_);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; }),
                  voices_.end());
}

bool AudioMixer::IsPlaying(int id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && !v->ended;
}

double AudioMixer::Time(int id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && !v->ended ? v->clock : 0.0;
}

void AudioMixer::SetVolume(int id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->volume = volume;
}

void AudioMixer::SetLoop(int id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->loop = loop;
}

int AudioMixer::playingCount() const {
    std::lock_guard lock(mutex_);
    return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.ended; }));
}

void AudioMixer::masterVolume(float v) {
    std::lock_guard lock(mutex_);
    master_ = v;
}
float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

void AudioMixer::rendering(bool on) {
    std::lock_guard lock(mutex_);
    rendering_ = on;
    // Turning rendering off lets go of ended voices that were only waiting for the device to reach
    // their last sample.
    Prune();
}

// Drops voices nobody will hear again: ended on the clock and, with a device, rendered out.
void AudioMixer::Prune() {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [&](const Voice& v) {
                                     // Without a device the cursor does not move, so waiting for
                                     // it would keep ended voices forever.
                                     return v.ended && (!rendering_ || v.cursor >= v.clip->samples());
                                 }),
                  voices_.end());
}

void AudioMixer::Advance(double seconds) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.ended) continue;
        const double length = double(v.clip->samples()) / AudioClip::kFrequency;
        v.clock += seconds;
        // The tolerance absorbs rounding in summed frame times. For a 1 s loop, a clock of 2.25
        // wraps to 0.25; one a hair under 1 counts as a full pass, and max() keeps the small
        // negative remainder at 0.
        if (v.clock + 1e-9 >= length) {
            if (v.loop)  // the frame clock's rounding must not hold a loop just short of its end
                v.clock = std::max(0.0, v.clock - length * std::floor((v.clock + 1e-9) / length));
            else
                v.ended = true;
        }
    }
    Prune();
}

namespace {

// Adds `run` frames of the clip from `frame` on to the stereo `dst`, scaled by `gain`. The
// product (sample / 32768) * gain is the one a float copy of the clip would give.
void AddRun(const AudioClip& clip, long long frame, long long run, float gain, float* dst) {
    // The cursor counts frames, so a stereo clip's offset is twice the frame number.
    const int16_t* src = clip.pcm().data() + size_t(frame) * size_t(clip.channels());
    if (clip.channels() == 1) {
        for (long long i = 0; i < run; ++i) {
            const float s = float(src[i]) * AudioClip::kSampleScale * gain;
            dst[2 * i] += s;
            dst[2 * i + 1] += s;
        }
    } else {
        for (long long i = 0; i < run * 2; ++i) dst[i] += float(src[i]) * AudioClip::kSampleScale * gain;
    }
}

}  // namespace

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const long long n = v.clip->samples();
        const float gain = v.volume * master_;
        int f = 0;
        while (f < frames) {
            if (v.cursor >= n) {
                // A loop wraps; a one-shot waits in silence until the clock ends it.
                if (!v.loop || v.ended) break;
                v.cursor = 0;
            }
            // Copies up to the end of the buffer or of the clip, whichever is nearer. A looping
            // 100-frame clip at cursor 90 fills 256 frames in runs of 10, 100, 100 and 46.
            const long long run = std::min<long long>(frames - f, n - v.cursor);
            AddRun(*v.clip, v.cursor, run, gain, out + size_t(f) * 2);
            v.cursor += run;
            f += int(run);
        }
    }
    // Clamped only after all voices are summed, so loud voices of opposite sign can still cancel
    // out.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    Prune();
}

}  // namespace lf
