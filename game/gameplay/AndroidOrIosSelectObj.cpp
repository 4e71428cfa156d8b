/*
 * Settles which of two paired objects stays as soon as the component is created: Awake hands both
 * to KeepStyleModel and stores the result in `usedModel`.
 */
#include "game/gameplay/AndroidOrIosSelectObj.h"

#include "engine/assets/Registry.h"
#include "game/art/StyleModel.h"

void AndroidOrIosSelectObj::Awake() {
    usedModel = KeepStyleModel(androidModel, iosModel);
}

namespace {
const auto kReg = lf::Register<AndroidOrIosSelectObj>("AndroidOrIosSelectObj")
                      .Field("androidModel", &AndroidOrIosSelectObj::androidModel)
                      .Field("iosModel", &AndroidOrIosSelectObj::iosModel)
                      .Field("usedModel", &AndroidOrIosSelectObj::usedModel);
}  // namespace
