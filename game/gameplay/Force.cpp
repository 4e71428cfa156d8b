/*
 * Registers the Force marker, which has no fields to list.
 */
#include "game/gameplay/Force.h"

#include "engine/assets/Registry.h"

namespace {
const auto kReg = lf::Register<Force>("Force");
}
