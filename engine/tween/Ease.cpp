/*
 * Turns linear progress into eased progress with one stateless formula per curve.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace lf {

float EaseValue(Ease ease, float t) {
    // Clamping comes first because the formulas run on past the ends: InQuad would give 4 at t =
    // 2.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : (t - 1.0f) * (2.0f * t - 2.0f) * (2.0f * t - 2.0f) + 1.0f;
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1.0f;
            float u = t - 1.0f;
            // Overshoots before settling: t = 0.5 gives u = -0.5 and about 1.088, so results can
            // exceed 1.
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
        case Ease::InOutSine:
            return -(std::cos(3.14159265f * t) - 1.0f) * 0.5f;
    }
    // Reached only by a value outside the enumerators, which eases linearly.
    return t;
}

}  // namespace lf
