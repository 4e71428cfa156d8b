#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>

#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioLoaders.h"

namespace lf {

std::string AudioClip::name() const {
    if (!name_.empty()) return name_;
    return std::filesystem::path(resourcePath()).filename().string();
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> stereo) {
    auto c = std::make_shared<AudioClip>();
    if (stereo.size() % 2) stereo.push_back(0.0f);
    c->data_ = std::move(stereo);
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
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, kChannels,
                          kFrequency) < 0) {
        SDL_FreeWAV(buffer);
        throw ContentError(display, "", std::string("unsupported WAV format: ") + SDL_GetError());
    }
    std::vector<Uint8> work(size_t(length) * size_t(cvt.len_mult));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = int(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0)
        throw ContentError(display, "", std::string("cannot convert the WAV data: ") + SDL_GetError());
    const size_t bytes = cvt.needed ? size_t(cvt.len_cvt) : size_t(length);
    std::vector<float> samples(bytes / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    auto clip = Create("", std::move(samples));
    return clip;
}

void RegisterAudioClipLoader() {
    Resources::RegisterLoader(typeid(AudioClip), ".wav",
                              [](const std::filesystem::path& file, const std::string&) {
                                  return std::static_pointer_cast<Asset>(AudioClip::LoadFile(file));
                              });
}

}  // namespace lf
