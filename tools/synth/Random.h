#pragma once

#include <cstdint>

/// SplitMix64 generator. Its output is fully defined (unlike the standard distributions), so the
/// clips come out bit-identical with any standard library.
class Random {
public:
    explicit Random(uint64_t seed) : state(seed) {}

    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    /// Uniform in [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

    /// Uniform in [lo, hi).
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

    /// White noise sample in [-1, 1).
    float Noise() { return static_cast<float>(Range(-1.0, 1.0)); }

private:
    uint64_t state;
};
