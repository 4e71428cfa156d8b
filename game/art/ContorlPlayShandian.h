#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace lf {
class Transform;
}

/// Moves a lightning effect from point to point at a fixed interval once the watched character
/// has died by electric shock: endlessly with `isLoop`, else once through the points.
class ContorlPlayShandian : public lf::Component {
public:
    /// The lightning effect (carries a particle system).
    lf::Ref<lf::GameObject> effectObj;
    /// The points it visits.
    std::vector<lf::Ref<lf::Transform>> posArr;
    bool isLoop = false;
    /// Index of the current point.
    int flag = 0;
    /// Seconds accumulated towards the next step.
    float passtime = 0.0f;
    /// Interval between steps, seconds.
    float resposetime = 0.5f;
    /// At first the object with the character's HumanSelect; at set-up its kept model.
    lf::Ref<lf::GameObject> humanParent;

    void Awake() override;
    void Start() override;
    void Update() override;
    /// One frame of the effect (the frame time drives the steps).
    void effectPlay();

private:
    void PlayAt(int index);
};
