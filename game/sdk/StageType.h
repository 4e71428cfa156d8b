#pragma once

#include <cstdint>

/// The analytics back ends an event is meant for (the legacy AdManager's LogEvent takes it).
enum class StageType : int32_t {
    OnlyFireBase = 1,
    OnlyUM = 2,
    FireBaseAndUM = 3,
};
