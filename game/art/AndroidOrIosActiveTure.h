#pragma once

#include "engine/core/Component.h"
#include "game/art/GameInfor.h"

/// Shows its object in one art set only: on its first frame the object stays active when
/// `showStyle` is the run's style and is deactivated otherwise. An object that starts inactive
/// never gets a first frame, so it stays as it is.
class AndroidOrIosActiveTure : public lf::Component {
public:
    /// The style in which the object is shown.
    GameInfor showStyle = GameInfor::GC_HD;

    void Start() override;
};
