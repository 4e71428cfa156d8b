/*
 * Registers the component so that content can set its texture.
 */
#include "game/tool/CutSpirte.h"

#include "engine/assets/Registry.h"
#include "engine/render/Texture.h"

namespace {
const auto kReg = lf::Register<CutSpirte>("CutSpirte").Field("texture", &CutSpirte::texture);
}  // namespace
