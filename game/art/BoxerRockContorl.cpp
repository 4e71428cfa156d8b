/*
 * Clears an animator flag at creation and starts a task that sets it after a delay.
 */
#include "game/art/BoxerRockContorl.h"

#include "engine/assets/Registry.h"
#include "engine/rig/Animator.h"
#include "engine/time/Waits.h"

void BoxerRockContorl::Awake() {
    animator = lf::Ref<lf::Animator>(GetComponent<lf::Animator>());
    if (animator) animator->SetBool("StopRock", false);
    StopRockTime(stopTime);
}

lf::Task BoxerRockContorl::StopRockTime(float time) {
    co_await lf::WaitForSeconds(time);
    // Tested again because the reference may have become null during the wait.
    if (animator) animator->SetBool("StopRock", true);
}

namespace {
const auto kReg =
    lf::Register<BoxerRockContorl>("BoxerRockContorl").Field("stopTime", &BoxerRockContorl::stopTime);
}
