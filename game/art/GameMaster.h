#pragma once

#include "game/art/GameInfor.h"

/// Static holder of the build's presentation switches, filled by GlobalControl.
class GameMaster {
public:
    GameMaster() = delete;
    /// The presentation style of this run; written only by GlobalControl.
    static GameInfor style;
    /// When true every completed level opens the level-end view, whatever the online switch says.
    static bool isUsePop_upWindows;
};
