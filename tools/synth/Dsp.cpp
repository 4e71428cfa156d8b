/*
 * Supplies the envelope, filters and level tools used to shape clips. The filters carry state from
 * sample to sample, so each signal needs its own instance, fed in order.
 */
#include "Dsp.h"

#include <algorithm>

double StruckEnvelope(double t, double held, double attack, double decayTau, double release) {
    if (t < 0.0) return 0.0;
    auto decayed = [&](double at) {
        const double rise = attack > 0.0 ? std::min(1.0, at / attack) : 1.0;
        return rise * std::exp(-std::max(0.0, at - attack) / decayTau);
    };
    if (t <= held) return decayed(t);
    if (release <= 0.0 || t >= held + release) return 0.0;
    // The release starts from the level reached at held, so a note let go during its attack does
    // not jump.
    return decayed(held) * (1.0 - (t - held) / release);
}

// The coefficient is the share of the gap to the input closed per sample, about 0.35 at 3000 Hz.
OnePole::OnePole(double cutoff)
    : coefficient(static_cast<float>(1.0 - std::exp(-TwoPi * cutoff / SampleRate))) {}

float OnePole::LowPass(float x) {
    state += coefficient * (x - state);
    return state;
}

BandPass::BandPass(double centre, double q) {
    const double w = TwoPi * centre / SampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    b0 = static_cast<float>(alpha / a0);
    b2 = static_cast<float>(-alpha / a0);
    a1 = static_cast<float>(-2.0 * std::cos(w) / a0);
    a2 = static_cast<float>((1.0 - alpha) / a0);
}

float BandPass::Process(float x) {
    const float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    // The older values shift first, or x2 would receive the new input.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

Level Measure(const std::vector<float>& samples) {
    Level level;
    double sum = 0.0;
    for (float s : samples) {
        level.peak = std::max(level.peak, std::abs(s));
        sum += static_cast<double>(s) * s;
    }
    if (!samples.empty()) level.rms = static_cast<float>(std::sqrt(sum / samples.size()));
    return level;
}

void Normalise(std::vector<float>& samples, float peak) {
    const float current = Measure(samples).peak;
    // Silent or empty clips stay as they are, which avoids dividing by zero.
    if (current <= 0.0f) return;
    const float gain = peak / current;
    for (float& s : samples) s *= gain;
}

void FadeOut(std::vector<float>& samples, double seconds) {
    const auto length = static_cast<int64_t>(samples.size());
    const int64_t fade = std::min<int64_t>(length, SampleCount(seconds));
    for (int64_t i = 0; i < fade; ++i) {
        // Over four samples the factors are 0.75, 0.5, 0.25 and 0, so the clip ends in exact
        // silence.
        samples[static_cast<size_t>(length - fade + i)] *= static_cast<float>(fade - 1 - i) / fade;
    }
}
