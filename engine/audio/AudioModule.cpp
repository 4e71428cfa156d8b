/*
 * Connects the mixer to an SDL audio device and to the frame loop. SDL's callback pulls samples
 * from the mixer, while EndFrame moves the voices' clocks whether or not a device is open. Opening
 * tries the requested or default driver first, then the dummy one; closing undoes the same steps
 * in reverse.
 */
#include "engine/audio/AudioModule.h"

#include <SDL.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace lf {

namespace {
// A stereo float frame takes 8 bytes, so an 8192-byte buffer asks for 1024 frames.
void Callback(void* user, Uint8* stream, int bytes) {
    static_cast<AudioMixer*>(user)->Mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float) * 2));
}
}  // namespace

AudioModule* AudioModule::Current() {
    Engine* e = Engine::Current();
    return e ? &e->Module<AudioModule>() : nullptr;
}

// The callback holds a pointer to mixer_, so the device must be closed before the members are
// destroyed.
AudioModule::~AudioModule() {
    CloseDevice();
}

bool AudioModule::TryOpen(const char* driverName) {
    if (SDL_AudioInit(driverName) != 0) return false;
    SDL_AudioSpec want{}, have{};
    want.freq = AudioClip::kFrequency;
    want.format = AUDIO_F32SYS;
    want.channels = AudioClip::kChannels;
    want.samples = 1024;
    want.callback = Callback;
    want.userdata = &mixer_;
    // No changes allowed: SDL converts to whatever the device wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        SDL_AudioQuit();
        return false;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    // The device opens paused, so the mixer knows about rendering before the first callback
    // arrives.
    mixer_.rendering(true);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

bool AudioModule::OpenDevice() {
    // Set even if opening fails, and not reset by CloseDevice, so BeginFrame makes a single
    // attempt and does not reopen a device closed on purpose.
    triedOpen_ = true;
    if (device_) return true;
    // The audio subsystem is started driver by driver below; the events and timers it needs
    // come with SDL_Init.
    if (!subsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            Log::Error(fmt::format("Audio: SDL cannot start: {}", SDL_GetError()));
            return false;
        }
        subsystem_ = true;
    }
    const char* wanted = SDL_getenv("SDL_AUDIODRIVER");
    if (TryOpen(wanted && *wanted ? wanted : nullptr)) {
        Log::Info(fmt::format("Audio: playing on the {} driver", driver_));
        return true;
    }
    // Saved now because the next attempt can overwrite SDL's error text.
    std::string why = SDL_GetError();
    if (TryOpen("dummy")) {
        fallback_ = true;
        Log::Warning(fmt::format("Audio: no sound device could be opened ({}); using the dummy driver", why));
        return true;
    }
    Log::Error(fmt::format("Audio: not even the dummy driver opens ({}); playing silently", SDL_GetError()));
    return false;
}

void AudioModule::CloseDevice() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        SDL_AudioQuit();
        // Comes after the close, when no callback can run any more, so ended voices can be
        // dropped.
        mixer_.rendering(false);
    }
    driver_.clear();
    fallback_ = false;
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER);
        subsystem_ = false;
    }
}

void AudioModule::BeginFrame() {
    Engine* e = Engine::Current();
    if (!triedOpen_ && e && !e->headless()) OpenDevice();
}

void AudioModule::EndFrame() {
    if (Engine* e = Engine::Current()) mixer_.Advance(e->clock().unscaledDeltaTime);
}

}  // namespace lf
