/*
 * Keeps one generator state for the whole process, built on first use from a fixed seed. Seed
 * refills its four words through SplitMix, and Next advances them. The integer and float draws are
 * all derived from Next, so the order of calls decides which values each caller gets.
 */
#include "engine/core/Random.h"

namespace lf {

namespace {
// splitmix64 seeding a xoshiro256** generator: small, fast and identical on every platform.
struct State {
    uint64_t s[4];
    // Kept apart from s because Next overwrites those words and the starting seed could not be
    // read back.
    uint64_t seed;
};
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
State& state() {
    static State st = [] {
        State s{};
        uint64_t x = 20261223;
        s.seed = x;
        for (auto& v : s.s) v = SplitMix(x);
        return s;
    }();
    return st;
}
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::Seed(uint64_t seed) {
    State& st = state();
    st.seed = seed;
    uint64_t x = seed;
    for (auto& v : st.s) v = SplitMix(x);
}

uint64_t Random::seed() {
    return state().seed;
}

uint64_t Random::Next() {
    uint64_t* s = state().s;
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since INT_MIN to INT_MAX spans 4294967295, which overflows int.
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Rejection sampling keeps the draw exactly uniform.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    // For span 10 the limit is 18446744073709551610, a multiple of 10; the six values from there
    // up are redrawn.
    do r = Next();
    while (r >= limit);
    return int(int64_t(minInclusive) + int64_t(r % span));
}

float Random::value() {
    // The top 53 bits fit a double exactly; dividing by 2^53 - 1 makes 1.0 reachable.
    return float(double(Next() >> 11) / double((1ull << 53) - 1));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace lf
