/*
 * Keeps the model of the current art set through the shared `KeepStyleModel` and gives derived
 * hazards a hit sound that does nothing without a clip name or an audio manager.
 */
#include "game/gameplay/Hazard.h"

#include "engine/assets/Registry.h"
#include "game/art/StyleModel.h"
#include "game/fw/AudioManager.h"

void Hazard::Awake() {
    if (hdLook || pixelLook) KeepStyleModel(hdLook, pixelLook);
}

void Hazard::PlaySound() const {
    if (sound.empty()) return;
    if (AudioManager* audio = AudioManager::I.get()) audio->PlayEffect(sound, false);
}

namespace {
const auto kReg = lf::Register<Hazard>("Hazard")
                      .Field("hdLook", &Hazard::hdLook)
                      .Field("pixelLook", &Hazard::pixelLook)
                      .Field("sound", &Hazard::sound);
}  // namespace
