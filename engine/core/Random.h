#pragma once

#include <cstdint>

namespace lf {

/// The one shared pseudo-random source of the game (seeded once per run, `--seed`).
/// Every random choice draws from it, so a seeded run repeats exactly.
class Random {
public:
    /// Restarts the sequence from `seed`.
    static void Seed(uint64_t seed);
    /// The seed of the current sequence.
    static uint64_t seed();
    /// Integer uniformly in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Float uniformly in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Float uniformly in [0, 1].
    static float value();
    /// Raw 64 random bits.
    static uint64_t Next();
};

}  // namespace lf
