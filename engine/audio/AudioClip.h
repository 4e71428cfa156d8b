#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace lf {

/// A sound in the mixer's format: interleaved stereo float samples at 44100 Hz, converted
/// from the file's own format when loaded (".wav").
class AudioClip : public Asset {
public:
    /// Sample rate of every clip and of the mixer, frames per second.
    static constexpr int kFrequency = 44100;
    /// Channels of every clip and of the mixer.
    static constexpr int kChannels = 2;

    /// The clip's name: its file name without extension ("Click").
    std::string name() const;
    /// Length in seconds.
    float length() const { return float(samples()) / float(kFrequency); }
    /// Length in sample frames.
    int samples() const { return int(data_.size() / kChannels); }
    int frequency() const { return kFrequency; }
    int channels() const { return kChannels; }
    /// Interleaved stereo samples in [-1, 1].
    const std::vector<float>& data() const { return data_; }

    /// A clip from interleaved stereo samples at 44100 Hz (synthesised sounds, tests).
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> stereo);
    /// Reads a WAV file and converts it; throws ContentError when it cannot.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file);

private:
    std::vector<float> data_;
    std::string name_;
};

}  // namespace lf
