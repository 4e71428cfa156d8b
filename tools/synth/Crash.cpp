#include <algorithm>
#include <cmath>

#include "Buffer.h"
#include "Dsp.h"
#include "Effects.h"
#include "Random.h"

namespace {

/// The body hitting: a sine dropping in pitch, as a kick drum but heavier and shorter. It ends at
/// 75 Hz rather than lower because phone speakers cannot play much below that.
void Thump(Buffer& out) {
    for (int64_t i = 0; i < SampleCount(0.4); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double phase = TwoPi * (75.0 * t + 190.0 * 0.025 * (1.0 - std::exp(-t / 0.025)));
        const double env = std::min(1.0, t / 0.0005) * std::exp(-t / 0.075) * std::min(1.0, (0.4 - t) / 0.03);
        out.Add(i, static_cast<float>(0.9 * env * std::sin(phase)));
    }
}

/// The first instant of contact: a hard snap of bright noise plus a dull squelch under it.
void Snap(Buffer& out, Random& random) {
    OnePole bright(1500.0);
    OnePole dull(700.0);
    for (int64_t i = 0; i < SampleCount(0.3); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const float n = random.Noise();
        // Tapered at both ends so no part starts or stops with a step.
        const double rise = std::min({1.0, t / 0.0003, (0.3 - t) / 0.03});
        const double snap = 0.9 * bright.HighPass(n) * std::exp(-t / 0.008);
        const double squelch = 2.2 * dull.LowPass(random.Noise()) * std::exp(-t / 0.06);
        out.Add(i, static_cast<float>(rise * (snap + squelch)));
    }
}

/// Breaking bones: short resonant noise bursts, dense and loud at first, thinning out.
void Crackle(Buffer& out, Random& random) {
    const int bursts = 36;
    for (int k = 0; k < bursts; ++k) {
        // Squaring a uniform draw bunches the bursts towards the impact.
        const double u = random.Uniform();
        const double at = 0.003 + 0.4 * u * u;
        const double seconds = random.Range(0.004, 0.02);
        const float gain = static_cast<float>(random.Range(0.45, 1.0) * std::exp(-at / 0.16));
        BandPass resonance(random.Range(900.0, 3800.0), random.Range(2.0, 5.0));
        const int64_t start = SampleCount(at);
        for (int64_t i = 0; i < SampleCount(seconds); ++i) {
            const double t = static_cast<double>(i) / SampleRate;
            const double env = std::min({1.0, t / 0.0004, (seconds - t) / (seconds * 0.2)}) *
                               std::exp(-t / (seconds * 0.35));
            out.Add(start + i, static_cast<float>(9.0 * gain * env * resonance.Process(random.Noise())));
        }
    }
}

}  // namespace

std::vector<float> RenderCrash() {
    Buffer out(SampleCount(0.6), false);
    Random random(0xC4A54ull);
    Thump(out);
    Snap(out, random);
    Crackle(out, random);
    std::vector<float> samples = std::move(out.Samples());
    // Gentle saturation packs the peaks together so the hit sounds loud at a safe peak level.
    Normalise(samples, 1.0f);
    for (float& s : samples) s = std::tanh(2.6f * s) / std::tanh(2.6f);
    FadeOut(samples, 0.03);
    Normalise(samples, 0.94f);
    return samples;
}
