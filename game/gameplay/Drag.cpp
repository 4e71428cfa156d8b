/*
 * Registers the Drag marker and its `target` field; no behaviour runs here.
 */
#include "game/gameplay/Drag.h"

#include "engine/assets/Registry.h"

namespace {
const auto kReg = lf::Register<Drag>("Drag").Field("target", &Drag::target);
}
