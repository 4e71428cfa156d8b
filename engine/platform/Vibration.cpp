/*
 * Clamps a vibration request, sends it to a cached game controller when a non-headless engine is
 * running, and logs it whether or not anything rumbled. The controller stays open between requests
 * and is replaced once it is found detached.
 */
#include "engine/platform/Vibration.h"

#include <SDL.h>

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"

namespace lf {

namespace {

SDL_GameController* g_controller = nullptr;

// The first connected game controller, opened on demand; re-found after it was unplugged.
SDL_GameController* Controller() {
    if (g_controller && SDL_GameControllerGetAttached(g_controller)) return g_controller;
    if (g_controller) {
        SDL_GameControllerClose(g_controller);
        g_controller = nullptr;
    }
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        g_controller = SDL_GameControllerOpen(i);
        // A controller that fails to open is passed over for the next one.
        if (g_controller) break;
    }
    return g_controller;
}

}  // namespace

void Vibration::Vibrate(int milliseconds, float strength) {
    milliseconds = std::clamp(milliseconds, 0, 10000);
    strength = std::clamp(strength, 0.0f, 1.0f);
    bool rumbled = false;
    Engine* engine = Engine::Current();
    // Controller() is reached only past this test, so headless runs and zero-length requests
    // neither start the subsystem nor open a device.
    if (engine && !engine->headless() && milliseconds > 0) {
        if (SDL_GameController* pad = Controller()) {
            // Strength 0.5 gives 32767 of 65535, used for both motors.
            auto level = Uint16(strength * 0xFFFF);
            rumbled = SDL_GameControllerRumble(pad, level, level, Uint32(milliseconds)) == 0;
        }
    }
    Log::Info("Device vibration: {0} ms at strength {1:.2f}{2}", milliseconds, strength,
              rumbled ? " (game controller rumbles)" : "");
}

void Vibration::VibrateDefault() {
    Vibrate(kDefaultMilliseconds, 1.0f);
}

}  // namespace lf
