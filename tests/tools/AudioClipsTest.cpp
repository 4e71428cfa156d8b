// The synthesised clips in the assembled content folder: WAV format, durations, levels, and a
// background music loop with no jump or fade at its seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The header fields stay 0 when no usable "fmt " chunk is found, so the format checks then fail.
// Samples are decoded as 16-bit whatever bits says.
struct Wav {
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<int16_t> samples;
};

// Assembles a little-endian value from the highest byte down: 44 AC 00 00 in hex gives 0xAC44, or
// 44100. The cast to uint8_t keeps bytes above 0x7F from being sign-extended into the higher bits.
// The caller must make sure four bytes are available.
uint32_t Read32(const std::vector<char>& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

uint16_t Read16(const std::vector<char>& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

/// Reads a RIFF WAVE file chunk by chunk; fails the test on a malformed file.
Wav ReadWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav wav;
    // The length is tested first so that both comparisons stay inside the buffer.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        ADD_FAILURE() << path << " is not a RIFF WAVE file";
        return wav;
    }
    // The RIFF size field leaves out the 8 bytes of the tag and the size itself.
    EXPECT_EQ(Read32(b, 4), b.size() - 8) << "RIFF size";
    bool data = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.data() + at, 4);
        const uint32_t size = Read32(b, at + 4);
        // Stops before reading past the buffer; whatever earlier chunks supplied is still
        // returned.
        if (at + 8 + size > b.size()) {
            ADD_FAILURE() << "chunk " << id << " runs past the end of " << path;
            break;
        }
        // The last field read ends 16 bytes into the chunk body, hence the minimum size. Longer
        // "fmt " chunks are accepted and their extra bytes ignored.
        if (id == "fmt " && size >= 16) {
            wav.format = Read16(b, at + 8);
            wav.channels = Read16(b, at + 10);
            wav.rate = static_cast<int>(Read32(b, at + 12));
            wav.bits = Read16(b, at + 22);
        } else if (id == "data") {
            data = true;
            // An odd last byte is dropped, as it cannot form a sample.
            for (uint32_t i = 0; i + 1 < size; i += 2) {
                wav.samples.push_back(static_cast<int16_t>(Read16(b, at + 8 + i)));
            }
        }
        // Chunks are padded to an even length, and the pad byte is not part of the size: a chunk
        // of 5 bytes advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    EXPECT_TRUE(data) << path << " has no data chunk";
    return wav;
}

// Holds only for mono at 44100 Hz, which the format test checks separately.
double Seconds(const Wav& wav) {
    return static_cast<double>(wav.samples.size()) / 44100.0;
}

// Root mean square of the samples in [from, to), as a fraction of full scale: a constant 16384
// gives 0.5. The range must not be empty, because its length is the divisor.
double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from)) / 32768.0;
}

std::filesystem::path AudioDir() {
    return std::filesystem::path(LF_CONTENT_DIR) / "audio";
}

struct ClipCase {
    const char* file;
    double minSeconds;
    double maxSeconds;
};

class ClipFiles : public testing::TestWithParam<ClipCase> {};

// Expectations rather than assertions, so one run reports every property that is wrong with a
// clip.
TEST_P(ClipFiles, IsMono16BitPcmAt44100WithDurationInRange) {
    const Wav wav = ReadWav(AudioDir() / GetParam().file);
    EXPECT_EQ(wav.format, 1) << "PCM";
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.rate, 44100);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_GE(Seconds(wav), GetParam().minSeconds);
    EXPECT_LE(Seconds(wav), GetParam().maxSeconds);
}

TEST_P(ClipFiles, IsLoudButNeverClips) {
    const Wav wav = ReadWav(AudioDir() / GetParam().file);
    ASSERT_FALSE(wav.samples.empty());
    int peak = 0;
    // Widening to int gives -32768 a magnitude of 32768, so a sample at the negative limit fails
    // the full-scale check too.
    for (int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 32767) << "a sample sits at full scale";
    EXPECT_GT(peak, 32768 / 2) << "quieter than -6 dBFS";
}

INSTANTIATE_TEST_SUITE_P(
    Audio, ClipFiles,
    testing::Values(
        ClipCase{"BGM.wav", 8.0, 16.0}, ClipCase{"Click.wav", 0.04, 0.08},
        ClipCase{"Crash-Effect.wav", 0.4, 0.8},
        // The layers of the impact sounds: short cracks, thumps, tails.
        ClipCase{"Impact-Blade-Crack.wav", 0.05, 0.15}, ClipCase{"Impact-Blade-Thump.wav", 0.1, 0.4},
        ClipCase{"Impact-Blade-Tail.wav", 0.3, 0.8}, ClipCase{"Impact-Floor-Crack.wav", 0.05, 0.15},
        ClipCase{"Impact-Floor-Thump.wav", 0.1, 0.4}, ClipCase{"Impact-Floor-Tail.wav", 0.3, 0.8},
        ClipCase{"Impact-Socket-Crack.wav", 0.05, 0.15}, ClipCase{"Impact-Socket-Thump.wav", 0.1, 0.4},
        ClipCase{"Impact-Socket-Tail.wav", 0.3, 0.8}, ClipCase{"Impact-Prop-Crack.wav", 0.05, 0.15},
        ClipCase{"Impact-Prop-Thump.wav", 0.1, 0.4}, ClipCase{"Impact-Prop-Tail.wav", 0.3, 0.8}),
    [](const auto& info) {
        // Test names may not contain dashes or dots, so "BGM.wav" becomes "BGMwav". The names left
        // after stripping must still differ within the suite.
        std::string name = info.param.file;
        name.erase(std::remove_if(name.begin(), name.end(),
                                  [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
                   name.end());
        return name;
    });

// The level hazards' impacts.
INSTANTIATE_TEST_SUITE_P(
    HazardAudio, ClipFiles,
    testing::Values(ClipCase{"Hazard-Saw.wav", 0.5, 0.9}, ClipCase{"Hazard-Crush.wav", 0.5, 1.0},
                    ClipCase{"Hazard-Spikes.wav", 0.3, 0.6}, ClipCase{"Hazard-Bounce.wav", 0.3, 0.7},
                    ClipCase{"Hazard-Blast.wav", 0.8, 1.5}),
    [](const auto& info) {
        // The same stripping as for the other suite: "Hazard-Saw.wav" becomes "HazardSawwav".
        std::string name = info.param.file;
        name.erase(std::remove_if(name.begin(), name.end(),
                                  [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
                   name.end());
        return name;
    });

TEST(BackgroundMusic, LoopsWithoutAJumpOrAFade) {
    const Wav wav = ReadWav(AudioDir() / "BGM.wav");
    const std::vector<int16_t>& s = wav.samples;
    // More than a second of samples guarantees that the seam windows and the 8820-sample tail
    // below fit in the clip.
    ASSERT_GT(s.size(), 44100u);
    // Played as a loop, the samples around the seam must bend no more sharply than music does:
    // compare the second differences across the seam with their mean over 10 ms either side.
    const size_t window = 441;
    // The clip's end is placed before its start, as a loop plays them, so index 440 is the last
    // sample and 441 the first.
    std::vector<int> around(s.end() - window, s.end());
    around.insert(around.end(), s.begin(), s.begin() + window);
    // A steady slope has no bend: 10, 20, 30 gives 0, while 10, 20, 80 gives 50. It reads both
    // neighbours, so the first and last index are not allowed.
    auto bend = [&](size_t i) { return std::abs(around[i + 1] - 2 * around[i] + around[i - 1]); };
    double sum = 0.0;
    for (size_t i = 1; i + 1 < around.size(); ++i) sum += bend(i);
    const double meanBend = sum / static_cast<double>(around.size() - 2);
    // Only the bends centred on the two seam samples reach across the join. The added 8 leaves
    // room for small rounding steps when the music around the seam is nearly silent.
    EXPECT_LE(std::max(bend(window - 1), bend(window)), 4.0 * meanBend + 8.0);
    // No fade: the last fifth of a second carries the music's energy into the loop point.
    const double tail = Rms(s, s.size() - 8820, s.size());
    // Compared with the whole clip's level, so the check does not depend on how loud the music is.
    EXPECT_GT(tail, 0.4 * Rms(s, 0, s.size()));
}

}  // namespace

// Each surface's impact layers do their own job: the crack is bright and over at once, the thump
// is low, the tail carries on after both.
TEST(ImpactLayers, CrackIsBrightAndEarlyThumpIsLowTailOutlastsBoth) {
    // Estimates pitch from sign changes. A cycle crosses zero twice, hence the division by 2: 200
    // changes in 44100 samples give 100 Hz. Zero counts as positive.
    auto crossings = [](const std::vector<int16_t>& s) {
        size_t n = 0;
        for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
        return 44100.0 * static_cast<double>(n) / static_cast<double>(s.size()) / 2.0;  // ~ hertz
    };
    for (const char* set : {"Blade", "Floor", "Socket", "Prop"}) {
        SCOPED_TRACE(set);
        const std::string base = std::string("Impact-") + set + "-";
        const Wav crack = ReadWav(AudioDir() / (base + "Crack.wav"));
        const Wav thump = ReadWav(AudioDir() / (base + "Thump.wav"));
        const Wav tail = ReadWav(AudioDir() / (base + "Tail.wav"));
        // Stops here on an empty clip, since the measurements below divide by the number of
        // samples.
        ASSERT_FALSE(crack.samples.empty() || thump.samples.empty() || tail.samples.empty());
        EXPECT_GT(crossings(crack.samples), 3.0 * crossings(thump.samples));
        EXPECT_LT(crossings(thump.samples), 300.0);
        // 30 ms, or 1323 samples. The crack must be longer than this for the later range to hold
        // anything; the 0.05 s minimum in ClipFiles corresponds to 2205.
        const size_t early = 44100 * 30 / 1000;
        EXPECT_GT(Rms(crack.samples, 0, early), 2.0 * Rms(crack.samples, early, crack.samples.size()));
        // Sample counts stand in for durations, which works because the clips share one rate and
        // channel count.
        EXPECT_GT(tail.samples.size(), thump.samples.size());
        EXPECT_GT(tail.samples.size(), crack.samples.size());
    }
}
