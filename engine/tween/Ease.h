#pragma once

namespace lf {

/// Easing curves for tweens. The default of every tween is OutQuad (quadratic ease-out).
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack, InOutSine };

/// Eased progress for a linear progress `t` in [0, 1].
float EaseValue(Ease ease, float t);

}  // namespace lf
