#pragma once

#include "engine/core/Component.h"

/// Marks the point of a screen layout from which reward coins start flying.
class MoneyAnimReport : public lf::Component {
public:
    void Awake() override;
    void OnDestroy() override;
};
