// Shared pieces of the fuzz targets: the property check that turns a broken property into a
// crash the fuzzer reports, and a headless engine with an Android ad controller for the targets
// that feed native messages to it.
#pragma once

#include <cstdlib>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/sdk/AdController.h"

namespace fuzz {

inline void Check(bool condition) {
    if (!condition) std::abort();
}

struct ControllerWorld {
    lf::Engine engine;
    AdController* controller = nullptr;
    ControllerWorld() {
        lf::Log::SetConsole(false);
        controller = &engine.scene().CreateGameObject("AdController").AddComponent<AdController>();
        controller->loadAd = true;
    }
};

}  // namespace fuzz
