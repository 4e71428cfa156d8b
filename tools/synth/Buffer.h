#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// Mono samples at the clip sample rate. A looping buffer wraps writes past either end around, so
/// the tails of notes near the end of a loop ring on over its start and the loop joins without a seam.
class Buffer {
public:
    Buffer(int64_t length, bool loops) : samples(static_cast<size_t>(length), 0.0f), loops(loops) {}

    /// Mixes value into the sample at index; outside a one-shot buffer it is dropped.
    void Add(int64_t index, float value) {
        const auto size = static_cast<int64_t>(samples.size());
        if (loops) {
            index %= size;
            if (index < 0) index += size;
        } else if (index < 0 || index >= size) {
            return;
        }
        samples[static_cast<size_t>(index)] += value;
    }

    /// Mixes another buffer of the same length in, scaled by gain.
    void Mix(const Buffer& other, float gain) {
        for (size_t i = 0; i < samples.size() && i < other.samples.size(); ++i) {
            samples[i] += gain * other.samples[i];
        }
    }

    int64_t Length() const { return static_cast<int64_t>(samples.size()); }
    bool Loops() const { return loops; }
    const std::vector<float>& Samples() const { return samples; }
    std::vector<float>& Samples() { return samples; }

private:
    std::vector<float> samples;
    bool loops;
};
