#pragma once

#include <cstdint>

/// Linear interpolation without clamping (a rate outside 0..1 extrapolates).
class NumUtil {
public:
    static float Lerp(float from, float to, float rate);
    /// The difference is taken in 32-bit integer arithmetic (wrapping), the result truncated
    /// toward zero (saturated at the int limits instead of overflowing).
    static int32_t Lerp(int32_t from, int32_t to, float rate);
};
