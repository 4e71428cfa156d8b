#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// Holds the two model variants of one character and keeps the one of the art set: the HD
/// model (`oldModel`) or the pixel one (`newModel`); the other is destroyed at creation.
class HumanSelect : public lf::Component {
public:
    lf::Ref<lf::GameObject> oldModel;
    lf::Ref<lf::GameObject> newModel;
    /// The variant kept (its root carries the Human).
    lf::Ref<lf::GameObject> usedModel;

    void Awake() override;
};
