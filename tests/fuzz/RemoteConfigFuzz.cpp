// The remote configuration comes from the native side: any text is read without an exception
// escaping; the controller takes a configuration that reads and keeps its own otherwise.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/sdk/AdController.h"
#include "game/sdk/AndroidConfig.h"
#include "tests/fuzz/driver/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto parsed = AndroidConfig::Parse(text, error);
    fuzz::Check(parsed || !error.empty());

    static fuzz::ControllerWorld world;
    AdController& c = *world.controller;
    for (bool before : {false, true}) {
        c.androidConfig.enable_complete_dialog = before;
        c.OnGetConfigured(text);
        bool expected = parsed && !text.empty() ? parsed->enable_complete_dialog : before;
        fuzz::Check(c.androidConfig.enable_complete_dialog == expected);
    }
    return 0;
}
