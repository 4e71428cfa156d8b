#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioLoaders.h"

namespace lf {

std::string AudioClip::name() const {
    if (!name_.empty()) return name_;
    return std::filesystem::path(resourcePath()).filename().string();
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, const std::vector<float>& stereo) {
    std::vector<int16_t> pcm((stereo.size() + 1) / 2 * 2, 0);
    for (size_t i = 0; i < stereo.size(); ++i)
        pcm[i] = int16_t(std::clamp(std::lround(double(stereo[i]) * 32768.0), -32768L, 32767L));
    return FromPcm(std::move(name), std::move(pcm), 2);
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, std::vector<int16_t> pcm, int channels) {
    auto c = std::make_shared<AudioClip>();
    c->channels_ = channels == 1 ? 1 : 2;
    if (pcm.size() % size_t(c->channels_)) pcm.push_back(0);
    c->pcm_ = std::move(pcm);
    c->name_ = std::move(name);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file) {
    const std::string display = Resources::DisplayName(file);
    // SDL reads and converts WAV data without an audio device (headless runs load clips too).
    // By default it plays what is left of a cut-off file; for content that is a damaged file.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
    SDL_SetHint(SDL_HINT_WAVE_RIFF_CHUNK_SIZE, "force");
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &format, &buffer, &length))
        throw ContentError(display, "", std::string("not a readable WAV file: ") + SDL_GetError());
    // Mono stays mono (the mixer plays it on both sides); anything wider becomes stereo.
    const int channels = format.channels == 1 ? 1 : kChannels;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS, Uint8(channels),
                          kFrequency) < 0) {
        SDL_FreeWAV(buffer);
        throw ContentError(display, "", std::string("unsupported WAV format: ") + SDL_GetError());
    }
    std::vector<int16_t> pcm;
    if (!cvt.needed) {
        // Already 16-bit at the mixer's rate (every clip the game ships): one copy, no work buffer.
        pcm.resize(length / sizeof(int16_t));
        std::memcpy(pcm.data(), buffer, pcm.size() * sizeof(int16_t));
        SDL_FreeWAV(buffer);
    } else {
        std::vector<Uint8> work(size_t(length) * size_t(cvt.len_mult));
        std::memcpy(work.data(), buffer, length);
        SDL_FreeWAV(buffer);
        cvt.buf = work.data();
        cvt.len = int(length);
        if (SDL_ConvertAudio(&cvt) < 0)
            throw ContentError(display, "", std::string("cannot convert the WAV data: ") + SDL_GetError());
        pcm.resize(size_t(cvt.len_cvt) / sizeof(int16_t));
        std::memcpy(pcm.data(), work.data(), pcm.size() * sizeof(int16_t));
    }
    return FromPcm("", std::move(pcm), channels);
}

void RegisterAudioClipLoader() {
    Resources::RegisterLoader(typeid(AudioClip), ".wav",
                              [](const std::filesystem::path& file, const std::string&) {
                                  return std::static_pointer_cast<Asset>(AudioClip::LoadFile(file));
                              });
}

}  // namespace lf
