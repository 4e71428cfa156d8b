// The layered impact sounds. Each surface kind has three short layers the game mixes by how hard
// a hit was: a crack (the first milliseconds of contact, brighter the harder the surface), a
// thump (the body's weight: a sine falling in pitch, kept above 70 Hz for phone speakers) and a
// tail (what the surface does after: a blade rings, the floor rumbles with grit, a socket buzzes,
// a prop rattles).
#include "Impact.h"

#include <algorithm>
#include <cmath>

#include "Buffer.h"
#include "Dsp.h"
#include "Random.h"

namespace {

constexpr float kPeak = 0.891f;  // -1 dBFS

double Attack(double t, double seconds) {
    return std::min(1.0, t / seconds);
}

/// A sine falling from `from` to `to` hertz with time constant `tau`, decaying over `decay`.
void Drop(Buffer& out, double from, double to, double tau, double decay, double seconds, double gain) {
    for (int64_t i = 0; i < SampleCount(seconds); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double phase = TwoPi * (to * t + (from - to) * tau * (1.0 - std::exp(-t / tau)));
        const double env = Attack(t, 0.0006) * std::exp(-t / decay) * std::min(1.0, (seconds - t) / 0.02);
        out.Add(i, static_cast<float>(gain * env * std::sin(phase)));
    }
}

/// Decaying sine partials (frequency, gain, decay seconds) starting at `at`.
struct Partial {
    double frequency, gain, decay;
};
void Ring(Buffer& out, const std::vector<Partial>& partials, double at, double seconds) {
    const int64_t start = SampleCount(at);
    for (const Partial& p : partials)
        for (int64_t i = 0; i < SampleCount(seconds); ++i) {
            const double t = static_cast<double>(i) / SampleRate;
            const double env =
                Attack(t, 0.0008) * std::exp(-t / p.decay) * std::min(1.0, (seconds - t) / 0.03);
            out.Add(start + i, static_cast<float>(p.gain * env * std::sin(TwoPi * p.frequency * t)));
        }
}

/// A burst of band-passed noise at `at`.
void Burst(Buffer& out, Random& random, double at, double seconds, double centre, double q, double gain) {
    BandPass band(centre, q);
    const int64_t start = SampleCount(at);
    for (int64_t i = 0; i < SampleCount(seconds); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double env =
            std::min({1.0, t / 0.0004, (seconds - t) / (seconds * 0.25)}) * std::exp(-t / (seconds * 0.4));
        out.Add(start + i, static_cast<float>(gain * env * band.Process(random.Noise())));
    }
}

/// Noise through a one-pole filter (high- or low-passed), decaying with `decay`.
void Noise(Buffer& out, Random& random, double cutoff, bool high, double decay, double seconds, double gain) {
    OnePole filter(cutoff);
    for (int64_t i = 0; i < SampleCount(seconds); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const float n = random.Noise();
        const float v = high ? filter.HighPass(n) : filter.LowPass(n);
        const double env = Attack(t, 0.0003) * std::exp(-t / decay) * std::min(1.0, (seconds - t) / 0.01);
        out.Add(i, static_cast<float>(gain * env * v));
    }
}

std::vector<float> Finish(Buffer& out, double fade) {
    std::vector<float> s = out.Samples();
    FadeOut(s, fade);
    Normalise(s, kPeak);
    return s;
}

// --- Blade: metal, bright and ringing --------------------------------------------------------
std::vector<float> BladeCrack() {
    Buffer out(SampleCount(0.12), false);
    Random random(0xB1ADE01);
    Noise(out, random, 3000.0, true, 0.006, 0.12, 1.0);
    Ring(out, {{3150.0, 0.5, 0.03}, {4730.0, 0.35, 0.022}, {6310.0, 0.25, 0.015}}, 0.0, 0.12);
    return Finish(out, 0.02);
}
std::vector<float> BladeThump() {
    Buffer out(SampleCount(0.2), false);
    Drop(out, 190.0, 92.0, 0.03, 0.05, 0.2, 1.0);
    return Finish(out, 0.02);
}
std::vector<float> BladeTail() {
    Buffer out(SampleCount(0.6), false);
    // Inharmonic partials of a struck steel plate, slightly detuned pairs so the ring shimmers.
    Ring(out,
         {{1320.0, 0.45, 0.2},
          {1327.0, 0.4, 0.2},
          {2910.0, 0.3, 0.14},
          {2922.0, 0.25, 0.13},
          {4460.0, 0.18, 0.09},
          {5980.0, 0.1, 0.06}},
         0.0, 0.6);
    return Finish(out, 0.1);
}

// --- Floor: heavy, dull, with grit ----------------------------------------------------------
std::vector<float> FloorCrack() {
    Buffer out(SampleCount(0.1), false);
    Random random(0xF1008);
    Noise(out, random, 1200.0, false, 0.012, 0.1, 2.5);
    Ring(out, {{820.0, 0.6, 0.012}}, 0.0, 0.1);
    return Finish(out, 0.02);
}
std::vector<float> FloorThump() {
    Buffer out(SampleCount(0.32), false);
    Drop(out, 150.0, 72.0, 0.04, 0.09, 0.32, 1.0);
    return Finish(out, 0.03);
}
std::vector<float> FloorTail() {
    Buffer out(SampleCount(0.5), false);
    Random random(0xD057);
    Noise(out, random, 420.0, false, 0.12, 0.5, 3.0);
    // Grit settling: small dry grains, thinning out.
    for (int k = 0; k < 22; ++k) {
        const double u = random.Uniform();
        Burst(out, random, 0.01 + 0.38 * u * u, random.Range(0.003, 0.008), random.Range(1500.0, 4000.0), 3.0,
              random.Range(0.6, 1.6) * std::exp(-u));
    }
    return Finish(out, 0.08);
}

// --- Socket: an electric snap and a buzz ----------------------------------------------------
std::vector<float> SocketCrack() {
    Buffer out(SampleCount(0.1), false);
    Random random(0x50CE7);
    Noise(out, random, 2500.0, true, 0.01, 0.1, 1.2);
    for (int k = 0; k < 6; ++k)
        Burst(out, random, random.Range(0.0, 0.05), random.Range(0.002, 0.005), random.Range(3000.0, 7000.0),
              4.0, 2.0);
    return Finish(out, 0.02);
}
std::vector<float> SocketThump() {
    Buffer out(SampleCount(0.2), false);
    Drop(out, 220.0, 95.0, 0.025, 0.05, 0.2, 1.0);
    return Finish(out, 0.02);
}
std::vector<float> SocketTail() {
    const double seconds = 0.6;
    Buffer out(SampleCount(seconds), false);
    Random random(0xB022);
    // A 100 Hz buzz rich in odd harmonics, flickering as the current arcs.
    double flicker = 1.0;
    for (int64_t i = 0; i < SampleCount(seconds); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        if (i % 441 == 0) flicker = random.Range(0.35, 1.0);
        double v = 0.0;
        for (int h = 1; h <= 9; h += 2) v += std::sin(TwoPi * 100.0 * h * t) / h;
        const double env = Attack(t, 0.002) * std::exp(-t / 0.2) * std::min(1.0, (seconds - t) / 0.05);
        out.Add(i, static_cast<float>(0.6 * flicker * env * v));
    }
    for (int k = 0; k < 14; ++k)
        Burst(out, random, random.Range(0.0, 0.4), random.Range(0.002, 0.006), random.Range(2500.0, 6000.0),
              4.0, 1.2);
    return Finish(out, 0.08);
}

// --- Prop: wood and plastic, a knock and a rattle -------------------------------------------
std::vector<float> PropCrack() {
    Buffer out(SampleCount(0.1), false);
    Random random(0x980);
    Burst(out, random, 0.0, 0.03, 1800.0, 4.0, 3.0);
    Ring(out, {{930.0, 0.7, 0.02}, {1720.0, 0.3, 0.012}}, 0.0, 0.1);
    return Finish(out, 0.02);
}
std::vector<float> PropThump() {
    Buffer out(SampleCount(0.24), false);
    Drop(out, 170.0, 82.0, 0.03, 0.06, 0.24, 1.0);
    return Finish(out, 0.02);
}
std::vector<float> PropTail() {
    Buffer out(SampleCount(0.45), false);
    Random random(0x4A77);
    // A few bounces of a light object, each softer and sooner than the last.
    double at = 0.02;
    double gap = 0.11;
    double gain = 1.0;
    for (int k = 0; k < 6; ++k) {
        Burst(out, random, at, 0.018, random.Range(700.0, 1500.0), 5.0, 3.0 * gain);
        Ring(out, {{random.Range(600.0, 1100.0), 0.4 * gain, 0.015}}, at, 0.06);
        at += gap;
        gap *= 0.7;
        gain *= 0.65;
    }
    return Finish(out, 0.06);
}

}  // namespace

const std::vector<ImpactClip>& ImpactClips() {
    static const std::vector<ImpactClip> clips = {
        {"Blade", "Crack", BladeCrack},   {"Blade", "Thump", BladeThump},   {"Blade", "Tail", BladeTail},
        {"Floor", "Crack", FloorCrack},   {"Floor", "Thump", FloorThump},   {"Floor", "Tail", FloorTail},
        {"Socket", "Crack", SocketCrack}, {"Socket", "Thump", SocketThump}, {"Socket", "Tail", SocketTail},
        {"Prop", "Crack", PropCrack},     {"Prop", "Thump", PropThump},     {"Prop", "Tail", PropTail},
    };
    return clips;
}
