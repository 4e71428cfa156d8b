#include "engine/rig/Perlin.h"

#include <cmath>

namespace lf {

namespace {
// A hashed gradient of +1 or -1 for each lattice point: with unit gradients the curve peaks at
// exactly 0.5 midway between points whose gradients differ, so doubling it spans [-1, 1].
float Gradient(int32_t cell, uint32_t seed) {
    uint32_t h = uint32_t(cell) * 0x9E3779B1u ^ (seed + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return (h & 1u) ? 1.0f : -1.0f;
}
}  // namespace

float PerlinNoise(float x, uint32_t seed) {
    const float cell = std::floor(x);
    const int32_t i = int32_t(cell);
    const float t = x - cell;
    const float a = Gradient(i, seed) * t;
    const float b = Gradient(i + 1, seed) * (t - 1.0f);
    const float fade = t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
    return 2.0f * (a + (b - a) * fade);
}

}  // namespace lf
