#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// Keeps the object of the art set out of a pair (HD: `androidModel`, pixel: `iosModel`) and
/// destroys the other at creation.
class AndroidOrIosSelectObj : public lf::Component {
public:
    lf::Ref<lf::GameObject> androidModel;
    lf::Ref<lf::GameObject> iosModel;
    lf::Ref<lf::GameObject> usedModel;

    void Awake() override;
};
