/*
 * Compares its field with GameMaster::style once, in Start, so a later change of style neither
 * shows nor hides the object.
 */
#include "game/art/AndroidOrIosActiveTure.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "game/art/GameMaster.h"

void AndroidOrIosActiveTure::Start() {
    gameObject().SetActive(showStyle == GameMaster::style);
}

namespace {
const auto kReg = lf::Register<AndroidOrIosActiveTure>("AndroidOrIosActiveTure")
                      .Field("showStyle", &AndroidOrIosActiveTure::showStyle);
}  // namespace
