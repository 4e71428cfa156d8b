#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

/// Marks a draggable object (a body part with a collider). When `target` is set the drag pulls
/// the target's rigid body instead of the one that was hit.
/// The drag itself lives in LevelRoot's drag step (LevelRoot::DragStep, run after all updates):
/// a press ray-casts for the first Drag under the pointer, a hold pulls it with a spring toward
/// the handle on the wall, a release lets go.
class Drag : public lf::Component {
public:
    lf::Ref<lf::Transform> target;
};
