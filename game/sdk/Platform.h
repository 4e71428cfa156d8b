#pragma once

#include <cstdint>

/// Which controller the ad facade forwards to.
enum class Platform : int32_t {
    Defeault = 0,  ///< before the facade's creation handler: every request is a no-op
    NoAD = 1,      ///< every request is a no-op
    Android = 2,   ///< the Android controller, AdController
    HMS = 3,       ///< every request is a no-op (the legacy AdManager tests for it)
    iOS = 4,       ///< the iOS controller, IOS_AdController
};
