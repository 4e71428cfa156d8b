#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace lf {

/// The inside of one tween or sequence (see TweenHandle).
struct TweenState {
    Ref<Object> target;
    bool hasTarget = false;
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;  ///< seconds since the end of the delay (may start negative: delay)
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool started = false;
    bool finished = false;
    bool killed = false;
    bool inSequence = false;
    std::function<void()> onStart;     ///< captures the start value
    std::function<void(float)> apply;  ///< sets the value for an eased progress 0..1
    std::function<void()> onComplete;

    struct Item {
        float start;
        std::shared_ptr<TweenState> tween;  ///< or null for a callback
        std::function<void()> callback;
        bool fired = false;
    };
    std::vector<Item> items;  ///< sequence contents
    bool isSequence = false;

    bool TargetGone() const { return hasTarget && !target; }
    /// Advances by `dt`; returns false once the tween is over (finished, killed or orphaned).
    bool Advance(float dt);
    /// Moves a sequence's children to local time `t`.
    bool SeekSequence(float t);
    void Complete();
};

}  // namespace lf
