/*
 * Looks the controller up on each call and caches nothing.
 */
#include "game/sdk/AndroidParameter.h"

#include "game/sdk/AdController.h"

bool AndroidParameter::IsEnableEndView() const {
    AdController* c = AdController::I.get();
    return c && c->androidConfig.enable_complete_dialog;
}
