/*
 * Picks the character's model for the current art set at creation and records the survivor in
 * `usedModel`, overwriting any value set in content.
 */
#include "game/gameplay/HumanSelect.h"

#include "engine/assets/Registry.h"
#include "game/art/StyleModel.h"

void HumanSelect::Awake() {
    usedModel = KeepStyleModel(oldModel, newModel);
}

namespace {
const auto kReg = lf::Register<HumanSelect>("HumanSelect")
                      .Field("oldModel", &HumanSelect::oldModel)
                      .Field("newModel", &HumanSelect::newModel)
                      .Field("usedModel", &HumanSelect::usedModel);
}  // namespace
