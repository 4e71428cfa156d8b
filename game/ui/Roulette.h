#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {
class Transform;
}

/// The reward wheel: a pointer swinging back and forth over sectors of multipliers. Angles are
/// degrees about the screen's z axis, positive counter-clockwise, 0 the pointer's rest.
class Roulette : public lf::Component {
public:
    /// Width of the swing and of the sector range.
    float angle = 180.0f;
    /// Multipliers of the sectors, from the startAngle end; the sectors share the range equally.
    std::vector<int32_t> paras{2, 3, 4, 3, 2};
    /// One end of the swing; the other is startAngle - angle.
    float startAngle = 90.0f;
    /// The rotating pointer; the wheel's own transform when unset.
    lf::Ref<lf::Transform> pointer;
    /// True while the pointer swings.
    bool isOpen = false;
    /// Heading for startAngle - angle (true) or startAngle (false).
    bool isDirLeft = true;
    /// Rate at which the pointer closes in on its target, per second.
    float lerp = 3.0f;

    /// Runs whenever the component is switched on: the pointer back at 0°.
    void ReInit();
    /// The multiplier of the sector under the pointer; -1 (logged) outside the sectors.
    int32_t GetPointNum() const;

    void OnEnable() override;
    void Update() override;

private:
    /// The pointer's world rotation about z, in [0, 360).
    float PointerZ() const;
};
