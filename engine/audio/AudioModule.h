#pragma once

#include <cstdint>
#include <string>

#include "engine/app/Engine.h"
#include "engine/audio/AudioMixer.h"

namespace lf {

/// The engine's sound output: the mixer, and in windowed runs an SDL audio device that plays
/// it. Headless runs open no device at all; voices still advance on the frame clock. When no
/// sound device opens, the dummy driver takes over (and the log says so): the game never fails
/// for lack of a sound card.
class AudioModule : public EngineModule {
public:
    AudioModule() = default;
    ~AudioModule() override;

    /// The running engine's audio module (created on first use), or nullptr without an engine.
    static AudioModule* Current();

    AudioMixer& mixer() { return mixer_; }

    /// Opens the device now (the first frame of a windowed run does this by itself): the
    /// driver SDL picks (SDL_AUDIODRIVER names one, "dummy" included), else the dummy driver.
    /// False only when not even the dummy driver opens.
    bool OpenDevice();
    void CloseDevice();
    bool deviceOpen() const { return device_ != 0; }
    /// Name of the driver the device runs on ("pulseaudio", "dummy", ...), "" when closed.
    const std::string& driver() const { return driver_; }
    /// True when the device fell back to the dummy driver.
    bool usingFallback() const { return fallback_; }

    int order() const override { return 100; }
    /// In a windowed run, opens the device on the first frame.
    void BeginFrame() override;
    /// Advances every voice by the frame's real time.
    void EndFrame() override;

private:
    bool TryOpen(const char* driverName);

    AudioMixer mixer_;
    uint32_t device_ = 0;
    std::string driver_;
    bool fallback_ = false;
    bool triedOpen_ = false;
    bool subsystem_ = false;
};

}  // namespace lf
