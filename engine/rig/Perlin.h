#pragma once

#include <cstdint>

namespace lf {

/// One-dimensional Perlin (gradient) noise: smooth, 0 at every integer `x`, within [-1, 1],
/// with about one swing per unit of `x`. Different seeds give unrelated curves.
float PerlinNoise(float x, uint32_t seed);

}  // namespace lf
