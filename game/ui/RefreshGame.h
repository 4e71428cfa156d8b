#pragma once

#include "game/fw/SingleCase.h"

/// Two per-level flags of the in-level view; both return to false each time a level starts.
class RefreshGame : public SingleCase<RefreshGame> {
public:
    /// The current level was restarted with the restart button. Nothing decides on it.
    bool isRefreshGame = false;
    /// The shop's gold-for-ad reward has been requested during the current level.
    bool GotGold = false;
};
