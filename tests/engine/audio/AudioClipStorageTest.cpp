// Clips are stored as 16-bit samples (mono kept mono) and turned into floats by the mixer: the
// mix must be what mixing a float stereo copy of the same file gives, within 16-bit rounding.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "tests/support/Harness.h"

namespace lf::test {
namespace {

namespace fs = std::filesystem;

// The file converted the way a float mixer would hold it: interleaved stereo floats at 44100 Hz.
std::vector<float> FloatStereo(const fs::path& file) {
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &format, &buffer, &length)) {
        ADD_FAILURE() << file << ": " << SDL_GetError();
        return {};
    }
    SDL_AudioCVT cvt;
    EXPECT_GE(SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, 2, 44100),
              0);
    std::vector<Uint8> work(size_t(length) * size_t(cvt.len_mult));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = int(length);
    if (cvt.needed) {
        EXPECT_EQ(SDL_ConvertAudio(&cvt), 0);
    }
    std::vector<float> out((cvt.needed ? size_t(cvt.len_cvt) : size_t(length)) / sizeof(float));
    std::memcpy(out.data(), work.data(), out.size() * sizeof(float));
    return out;
}

void Put(std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xFF);
}

// A RIFF WAVE file of `frames` frames of a 330 Hz tone at 0.9 of full scale (the right channel
// inverted), in PCM of `bits` or, with `isFloat`, 32-bit float.
void WriteWav(const fs::path& file, int channels, int rate, int bits, bool isFloat, int frames) {
    std::string data;
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) {
            const double v = 0.9 * std::sin(2 * M_PI * 330 * f / rate) * (c % 2 ? -1 : 1);
            if (isFloat) {
                const float x = float(v);
                uint32_t u;
                std::memcpy(&u, &x, 4);
                Put(data, u, 4);
            } else if (bits == 8) {
                Put(data, uint32_t(std::lround(128 + 127 * v)), 1);
            } else {
                Put(data, uint32_t(int16_t(std::lround(32767 * v))), 2);
            }
        }
    std::string w = "RIFF";
    Put(w, uint32_t(36 + data.size()), 4);
    w += "WAVEfmt ";
    Put(w, 16, 4), Put(w, isFloat ? 3 : 1, 2), Put(w, uint32_t(channels), 2), Put(w, uint32_t(rate), 4);
    Put(w, uint32_t(rate * channels * bits / 8), 4), Put(w, uint32_t(channels * bits / 8), 2);
    Put(w, uint32_t(bits), 2);
    w += "data";
    Put(w, uint32_t(data.size()), 4);
    std::ofstream(file, std::ios::binary) << w << data;
}

// Largest difference between the mixer's output for two voices of the clip (gains 0.9 and 0.6,
// so loud parts clamp) and the same sum over the float copy.
float MixDifference(const fs::path& file) {
    auto clip = AudioClip::LoadFile(file);
    const std::vector<float> ref = FloatStereo(file);
    EXPECT_EQ(size_t(clip->samples()) * 2, ref.size()) << file;
    AudioMixer m;
    m.Play(clip, 0.9f, false);
    m.Play(clip, 0.6f, false);
    std::vector<float> out(size_t(clip->samples()) * 2);
    m.Mix(out.data(), clip->samples());
    float worst = 0;
    for (size_t i = 0; i < std::min(out.size(), ref.size()); ++i) {
        float r = 0.0f;
        r += ref[i] * 0.9f;
        r += ref[i] * 0.6f;
        worst = std::max(worst, std::abs(out[i] - std::clamp(r, -1.0f, 1.0f)));
    }
    return worst;
}

constexpr float kLsb = 1.0f / 32768.0f;

TEST(AudioClipStorage, MixMatchesAFloatCopyWithinSixteenBitRounding) {
    lftest::TempDir dir;
    struct Case {
        const char* name;
        int channels, rate, bits;
        bool isFloat;
        int storedChannels;
        float tolerance;  // 0: already 16-bit at 44100 Hz, stored as it is
    };
    const Case cases[] = {
        {"Mono16", 1, 44100, 16, false, 1, 0.0f},
        {"Stereo16", 2, 44100, 16, false, 2, 0.0f},
        {"Mono8", 1, 44100, 8, false, 1, 1.5f * 2 * kLsb},
        {"StereoFloat48k", 2, 48000, 32, true, 2, 1.5f * 2 * kLsb},
        {"Mono16At22k", 1, 22050, 16, false, 1, 1.5f * 2 * kLsb},
        {"Quad16", 4, 44100, 16, false, 2, 1.5f * 2 * kLsb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir.path() / (std::string(c.name) + ".wav");
        WriteWav(file, c.channels, c.rate, c.bits, c.isFloat, c.rate / 10);
        auto clip = AudioClip::LoadFile(file);
        EXPECT_EQ(clip->channels(), c.storedChannels);
        EXPECT_EQ(clip->pcm().size(), size_t(clip->samples()) * size_t(c.storedChannels));
        EXPECT_NEAR(clip->length(), 0.1f, 2.0f / 44100);
        EXPECT_LE(MixDifference(file), c.tolerance);
    }
}

TEST(AudioClipStorage, ShippedClipsMixExactlyAsFloatCopiesAtAQuarterOfTheirSize) {
    int clips = 0;
    for (const auto& e : fs::directory_iterator(fs::path(lftest::ContentDir()) / "audio")) {
        if (e.path().extension() != ".wav") continue;
        SCOPED_TRACE(e.path().filename().string());
        ++clips;
        auto clip = AudioClip::LoadFile(e.path());
        EXPECT_EQ(clip->channels(), 1);  // the game's clips are mono: stored once, not per side
        EXPECT_EQ(MixDifference(e.path()), 0.0f);
    }
    EXPECT_GE(clips, 10);
}

TEST(AudioClipStorage, SynthesisedClipsRoundToSixteenBits) {
    auto clip =
        AudioClip::Create("Ramp", {0.0f, -0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, -2.0f, 0.1f, -0.1f, 0.25f});
    ASSERT_EQ(clip->samples(), 6);  // an odd count is padded with a silent right sample
    const std::vector<int16_t> want = {0,     0,      16384, -16384, 32767, -32768,
                                       32767, -32768, 3277,  -3277,  8192,  0};
    EXPECT_EQ(clip->pcm(), want);
    EXPECT_FLOAT_EQ(clip->Sample(1, 1), -0.5f);
}

}  // namespace
}  // namespace lf::test
