#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Task.h"

namespace lf {
class Animator;
}

/// Lets an animated prop rock for `stopTime` seconds, then sets its animator's "StopRock".
class BoxerRockContorl : public lf::Component {
public:
    /// The animator on the prop's own object (found at creation).
    lf::Ref<lf::Animator> animator;
    /// Rocking time, seconds.
    float stopTime = 5.0f;

    void Awake() override;

private:
    lf::Task StopRockTime(float time);
};
