#include "Song.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "Buffer.h"
#include "Dsp.h"
#include "Instruments.h"
#include "Random.h"
#include "Score.h"

namespace {

// 126 beats per minute gives a whole number of samples per beat (21000), so every bar of the loop
// starts on an exact sample.
constexpr int64_t SamplesPerBeat = SampleRate * 60 / 126;
constexpr int64_t SamplesPerEighth = SamplesPerBeat / 2;
constexpr int64_t SamplesPerSixteenth = SamplesPerBeat / 4;
constexpr int Bars = 8;
constexpr double EighthSeconds = static_cast<double>(SamplesPerEighth) / SampleRate;
constexpr double BarSeconds = 8 * EighthSeconds;

struct Harmony {
    int bass;                 // root of the bass line
    std::array<int, 3> stab;  // off-beat chord, voiced close around middle C
    std::array<int, 3> pad;   // held chord, open and low
};

// C G Am F | C G F G: the last bar's dominant resolves into the first bar as the loop wraps.
constexpr std::array<Harmony, Bars> Progression = {{
    {36, {60, 64, 67}, {48, 55, 64}},  // C
    {43, {59, 62, 67}, {43, 50, 59}},  // G
    {45, {60, 64, 69}, {45, 52, 60}},  // Am
    {41, {60, 65, 69}, {41, 48, 57}},  // F
    {36, {60, 64, 67}, {48, 55, 64}},  // C
    {43, {59, 62, 67}, {43, 50, 59}},  // G
    {41, {60, 65, 69}, {41, 48, 57}},  // F
    {43, {59, 62, 65}, {43, 50, 59}},  // G7
}};

// The melody, one bar a line, in eighth notes. The last bar walks down into the first bar's C.
constexpr std::array<std::string_view, Bars> Melody = {
    "C5 .  E5 G5 .  E5 G5 C6", "B5 -  A5 G5 -  D5 G5 -", "A5 .  C6 A5 .  E5 A5 C6", "C6 -  A5 F5 -  G5 A5 -",
    "C5 .  E5 G5 .  E5 G5 C6", "D6 -  B5 G5 -  B5 D6 -", "C6 -  A5 F5 A5 C6 A5 F5", "G5 -  -  -  F5 E5 D5 B4",
};

struct BassNote {
    int step;  // eighth within the bar
    int steps;
    int interval;  // semitones above the bar's root
};
constexpr std::array<BassNote, 5> BassGroove = {{{0, 2, 0}, {3, 1, 12}, {4, 2, 0}, {6, 1, 7}, {7, 1, 12}}};
// The last bar climbs G A B so the loop lands on C.
constexpr std::array<BassNote, 5> BassTurnaround = {{{0, 2, 0}, {3, 1, 12}, {4, 1, 0}, {5, 1, 2}, {6, 2, 4}}};

int64_t BarStart(int bar) {
    return bar * 8 * SamplesPerEighth;
}

void WriteMelody(Buffer& lead) {
    for (int bar = 0; bar < Bars; ++bar) {
        for (const ScoreNote& note : ParseLine(Melody[bar], 0)) {
            const int64_t start = BarStart(bar) + note.step * SamplesPerEighth;
            // Slightly detached notes keep the line bouncy.
            const double held = note.steps * EighthSeconds * 0.85;
            Bell(lead, start, held, note.midi, 0.3f);
            Ocarina(lead, start, held, note.midi - 12, 0.1f);
        }
    }
}

/// Repeats the lead a dotted quarter later, quieter each time; wrapped, so the loop stays seamless.
Buffer Echo(const Buffer& dry) {
    Buffer wet(dry.Length(), true);
    wet.Mix(dry, 1.0f);
    const int64_t delay = 3 * SamplesPerEighth;
    const std::array<float, 2> taps = {0.28f, 0.1f};
    for (int64_t i = 0; i < dry.Length(); ++i) {
        const float s = dry.Samples()[static_cast<size_t>(i)];
        for (size_t k = 0; k < taps.size(); ++k)
            wet.Add(i + delay * static_cast<int64_t>(k + 1), taps[k] * s);
    }
    return wet;
}

void WriteHarmony(Buffer& chords, Buffer& bass) {
    for (int bar = 0; bar < Bars; ++bar) {
        const Harmony& h = Progression[bar];
        for (int step = 1; step < 8; step += 2) {
            for (int midi : h.stab)
                Marimba(chords, BarStart(bar) + step * SamplesPerEighth, 0.12, midi, 0.11f);
        }
        for (int midi : h.pad) Pad(chords, BarStart(bar), BarSeconds - 0.05, midi, 0.045f);
        const auto& groove = bar == Bars - 1 ? BassTurnaround : BassGroove;
        for (const BassNote& note : groove) {
            const double held = note.steps * EighthSeconds * 0.8;
            Bass(bass, BarStart(bar) + note.step * SamplesPerEighth, held, h.bass + note.interval, 0.34f);
        }
    }
}

void WriteDrums(Buffer& drums) {
    Random random(0x11AB5EEDull);
    for (int bar = 0; bar < Bars; ++bar) {
        const bool turnaround = bar == Bars - 1;
        auto at = [&](int sixteenth) { return BarStart(bar) + sixteenth * SamplesPerSixteenth; };
        Kick(drums, at(0), 0.6f);
        Kick(drums, at(8), 0.55f);
        if (bar % 2 == 1 && !turnaround) Kick(drums, at(10), 0.4f);
        Snare(drums, at(4), 0.24f, random);
        Snare(drums, at(12), 0.24f, random);
        if (turnaround) {
            // A soft rising fill leads back into the top of the loop.
            Snare(drums, at(13), 0.1f, random);
            Snare(drums, at(14), 0.14f, random);
            Snare(drums, at(15), 0.18f, random);
        }
        for (int s = 0; s < 16; ++s) {
            const float accent = s % 4 == 2 ? 0.11f : 0.05f;
            Shaker(drums, at(s), accent * static_cast<float>(random.Range(0.85, 1.0)), random);
        }
    }
}

}  // namespace

std::vector<float> RenderBackgroundMusic() {
    const int64_t length = BarStart(Bars);
    Buffer lead(length, true);
    Buffer chords(length, true);
    Buffer bass(length, true);
    Buffer drums(length, true);
    WriteMelody(lead);
    WriteHarmony(chords, bass);
    WriteDrums(drums);

    Buffer mix(length, true);
    mix.Mix(Echo(lead), 1.0f);
    mix.Mix(chords, 1.0f);
    mix.Mix(bass, 1.0f);
    mix.Mix(drums, 1.0f);
    std::vector<float> out = std::move(mix.Samples());
    // Headroom for the game's effects, which play on top of the music.
    Normalise(out, 0.7f);
    return out;
}
