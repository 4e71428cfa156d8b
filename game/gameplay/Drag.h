#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

/// Marks a draggable object (a body part with a collider). When `target` is set the drag pulls
/// the target's rigid body instead of the one that was hit.
class Drag : public lf::Component {
public:
    lf::Ref<lf::Transform> target;
};
