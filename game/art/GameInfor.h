#pragma once

#include <cstdint>

/// The presentation style of a run: the high-definition art set (default) or the pixel set.
/// Resources and fields of the pixel set carry "ios" in their names.
enum class GameInfor : int32_t {
    GC_HD = 0,
    GC_PIXEL = 1,
};
