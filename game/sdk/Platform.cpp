/*
 * Registers both enums' names and values with the engine during static initialization; the numbers
 * must match the enum declarations.
 */
#include "game/sdk/Platform.h"

#include "engine/assets/Registry.h"
#include "game/sdk/StageType.h"

namespace {
const bool kPlatform = lf::RegisterEnum<Platform>(
    "Platform", {{"Defeault", 0}, {"NoAD", 1}, {"Android", 2}, {"HMS", 3}, {"iOS", 4}});
const bool kStageType =
    lf::RegisterEnum<StageType>("StageType", {{"OnlyFireBase", 1}, {"OnlyUM", 2}, {"FireBaseAndUM", 3}});
}  // namespace
