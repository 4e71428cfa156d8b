/*
 * Interpolates linearly between two floats or two integers, guarding the integer form against
 * overflow.
 */
#include "game/fw/NumUtil.h"

#include <cmath>
#include <limits>

float NumUtil::Lerp(float from, float to, float rate) {
    return (to - from) * rate + from;
}

int32_t NumUtil::Lerp(int32_t from, int32_t to, float rate) {
    // Unsigned subtraction wraps where signed overflow would be undefined: from -2147483648 to
    // 2147483647 gives d = -1.
    int32_t d = int32_t(uint32_t(to) - uint32_t(from));
    float v = float(d) * rate + float(from);
    if (std::isnan(v)) return 0;
    // Converting an out-of-range float to int is undefined, so both limits are tested before the
    // cast.
    if (v >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return int32_t(v);  // truncates toward zero
}
