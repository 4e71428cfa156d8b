#pragma once

#include "game/sdk/AdSingleCase.h"

/// The remote switches of the Android build, read by the game.
class AndroidParameter : public Ad::SingleCase<AndroidParameter> {
public:
    /// True when a live controller is registered and its remote configuration enables the
    /// level-end view; false before any configuration arrived and without a controller.
    bool IsEnableEndView() const;
};
