#pragma once

#include "engine/core/Component.h"
#include "game/art/GameInfor.h"

/// Applies the build's presentation style and pop-up switch to GameMaster. Its creation
/// handler runs before every other one of the start scene (lowest execution order), so any
/// component that reads the style while being created sees the build's value.
class GlobalControl : public lf::Component {
public:
    /// The style of this build.
    GameInfor gameControl = GameInfor::GC_HD;
    /// The pop-up switch of this build.
    bool isUsePop_upWindows = false;

    /// Copies the two fields into GameMaster again.
    void Apply();
    void Awake() override;
};
