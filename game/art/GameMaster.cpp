/*
 * Defines two static presentation switches, registers the style names for the registry, and adds a
 * reset that returns both switches to the defaults given here.
 */
#include "game/art/GameMaster.h"

#include "engine/assets/Registry.h"
#include "engine/core/StaticResets.h"

GameInfor GameMaster::style = GameInfor::GC_HD;
bool GameMaster::isUsePop_upWindows = false;

namespace {
const bool kEnum = lf::RegisterEnum<GameInfor>("GameInfor", {{"GC_HD", 0}, {"GC_PIXEL", 1}});
const bool kReset = [] {
    lf::StaticResets::Add([] {
        GameMaster::style = GameInfor::GC_HD;
        GameMaster::isUsePop_upWindows = false;
    });
    return true;
}();
}  // namespace
