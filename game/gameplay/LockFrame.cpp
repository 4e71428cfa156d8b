/*
 * Requests 60 frames per second once; its object goes 0.2 s later.
 */
#include "game/gameplay/LockFrame.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

void LockFrame::Start() {
    lf::Time::targetFrameRate(60);
    lf::Object::Destroy(&gameObject(), 0.2f);
}

namespace {
const auto kReg = lf::Register<LockFrame>("LockFrame");
}
