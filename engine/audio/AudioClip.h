#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace lf {

/// A sound at the mixer's rate: signed 16-bit samples at 44100 Hz, mono or interleaved stereo as
/// the file has it (a mono clip plays on both sides). WAV files of other formats or rates are
/// converted when loaded; the mixer turns the samples into floats as it sums them.
class AudioClip : public Asset {
public:
    /// Sample rate of every clip and of the mixer, frames per second.
    static constexpr int kFrequency = 44100;
    /// Channels the mixer renders (stereo); a clip stores 1 or 2.
    static constexpr int kChannels = 2;
    /// Scale from a stored sample to the mixer's [-1, 1).
    static constexpr float kSampleScale = 1.0f / 32768.0f;

    /// The clip's name: its file name without extension ("Click").
    std::string name() const;
    /// Length in seconds.
    float length() const { return float(samples()) / float(kFrequency); }
    /// Length in sample frames.
    int samples() const { return int(pcm_.size() / size_t(channels_)); }
    int frequency() const { return kFrequency; }
    /// Channels stored: 1 (mono) or 2 (interleaved left, right).
    int channels() const { return channels_; }
    /// The stored samples, interleaved when stereo.
    const std::vector<int16_t>& pcm() const { return pcm_; }
    /// The sample of `channel` (0 left, 1 right) at `frame` (< samples()) as the mixer hears
    /// it, in [-1, 1).
    float Sample(int frame, int channel) const {
        return float(pcm_[size_t(frame) * size_t(channels_) + size_t(channels_ == 2 ? channel : 0)]) *
               kSampleScale;
    }

    /// A clip from interleaved stereo samples in [-1, 1] at 44100 Hz (synthesised sounds,
    /// tests), rounded to 16 bits; values outside [-1, 1] are clamped.
    static std::shared_ptr<AudioClip> Create(std::string name, const std::vector<float>& stereo);
    /// A clip from 16-bit samples at 44100 Hz with 1 or 2 channels (interleaved).
    static std::shared_ptr<AudioClip> FromPcm(std::string name, std::vector<int16_t> pcm, int channels);
    /// Reads a WAV file and converts it; throws ContentError when it cannot.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file);

private:
    std::vector<int16_t> pcm_;
    int channels_ = 2;
    std::string name_;
};

}  // namespace lf
