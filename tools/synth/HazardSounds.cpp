/*
 * Renders five one-shot sounds by mixing layers into a Buffer: falling sines, struck partials and
 * filtered noise from the helpers, plus loops written out where a sound needs its own tone or
 * rumble. Each layer adds to what is already there, so gains are relative until Finish levels the
 * sum, saturates it and sets the final peak. Finish also moves the samples out of the buffer, so
 * it must come last. Layers that run past the buffer's end are cut off by Buffer::Add.
 */
#include "HazardSounds.h"

#include <algorithm>
#include <cmath>

#include "Buffer.h"
#include "Dsp.h"
#include "Random.h"

namespace {

// A sine whose pitch falls from `from` to `to` Hz with time constant `tau`, decaying with `decay`.
void Drop(Buffer& out, double seconds, double from, double to, double tau, double decay, double gain) {
    for (int64_t i = 0; i < SampleCount(seconds); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        // The phase is the integral of the falling pitch. From 140 to 42 Hz with tau 0.05, the
        // pitch at 0.05 s is about 78 Hz.
        const double phase = TwoPi * (to * t + (from - to) * tau * (1.0 - std::exp(-t / tau)));
        // The last factor brings the sine to zero over the final 30 ms, so it does not stop with a
        // step.
        const double env =
            std::min(1.0, t / 0.0005) * std::exp(-t / decay) * std::min(1.0, (seconds - t) / 0.03);
        out.Add(i, static_cast<float>(gain * env * std::sin(phase)));
    }
}

// Inharmonic partials of struck metal, each ringing down on its own.
void Ring(Buffer& out, int64_t start, double base, const double* ratios, int count, double decay,
          double gain) {
    for (int k = 0; k < count; ++k) {
        const double f = base * ratios[k];
        // Higher partials die sooner and start quieter: with decay 0.18 and gain 0.5, the second
        // gets 0.12 and 0.25.
        const double d = decay / (1.0 + 0.5 * k);
        // After six time constants about 0.25% of the level is left, so stopping here leaves a
        // negligible step.
        for (int64_t i = 0; i < SampleCount(d * 6.0); ++i) {
            const double t = static_cast<double>(i) / SampleRate;
            const double env = std::min(1.0, t / 0.0008) * std::exp(-t / d);
            out.Add(start + i, static_cast<float>(gain / (1.0 + k) * env * std::sin(TwoPi * f * t)));
        }
    }
}

// Band-passed noise with an exponential decay.
void Noise(Buffer& out, Random& random, int64_t start, double seconds, double centre, double q, double decay,
           double gain) {
    BandPass band(centre, q);
    for (int64_t i = 0; i < SampleCount(seconds); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        // The smallest ramp wins, so very short bursts never reach full level: at 0.015 s long,
        // the closing ramp begins at 0.75.
        const double env = std::min({1.0, t / 0.0005, (seconds - t) / 0.02}) * std::exp(-t / decay);
        out.Add(start + i, static_cast<float>(gain * env * band.Process(random.Noise())));
    }
}

std::vector<float> Finish(Buffer& out, float drive, float peak) {
    std::vector<float> samples = std::move(out.Samples());
    // Levelling first makes drive act alike on every mix. With drive 3, a sample of 0.5 becomes
    // about 0.91 while 1 stays 1.
    Normalise(samples, 1.0f);
    for (float& s : samples) s = std::tanh(drive * s) / std::tanh(drive);
    // Fading may lower the loudest sample, so the peak is set afterwards.
    FadeOut(samples, 0.03);
    Normalise(samples, peak);
    return samples;
}

}  // namespace

std::vector<float> RenderSawBite() {
    Buffer out(SampleCount(0.7), false);
    Random random(0x5A3B17ull);
    // The whine: a high tone with a fast wobble (the teeth), falling a little as it bites.
    for (int64_t i = 0; i < SampleCount(0.7); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double f = 1900.0 - 300.0 * t;
        const double wobble = 1.0 + 0.35 * std::sin(TwoPi * 55.0 * t);
        const double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.25) * std::min(1.0, (0.7 - t) / 0.05);
        // The pitch heard is the slope of f * t, which slides from 1900 to 1480 Hz over the clip.
        out.Add(i, static_cast<float>(0.35 * env * wobble * std::sin(TwoPi * f * t)));
    }
    Noise(out, random, 0, 0.5, 3200.0, 2.0, 0.12, 4.0);
    const double ratios[] = {1.0, 2.76, 5.40};
    Ring(out, 0, 880.0, ratios, 3, 0.12, 0.4);
    return Finish(out, 2.0f, 0.9f);
}

std::vector<float> RenderCrusherSlam() {
    Buffer out(SampleCount(0.8), false);
    Random random(0xC2A5ull);
    Drop(out, 0.8, 140.0, 42.0, 0.05, 0.2, 1.0);
    Noise(out, random, 0, 0.25, 500.0, 1.0, 0.05, 3.0);
    const double ratios[] = {1.0, 1.47, 2.09, 2.56};
    Ring(out, SampleCount(0.002), 310.0, ratios, 4, 0.18, 0.5);
    return Finish(out, 3.0f, 0.94f);
}

std::vector<float> RenderSpikeStab() {
    Buffer out(SampleCount(0.45), false);
    Random random(0x5B1CEull);
    Drop(out, 0.3, 220.0, 90.0, 0.02, 0.05, 0.8);
    Noise(out, random, 0, 0.12, 1400.0, 1.5, 0.02, 3.0);
    const double ratios[] = {1.0, 2.32, 4.25};
    Ring(out, SampleCount(0.004), 2100.0, ratios, 3, 0.09, 0.45);
    return Finish(out, 2.4f, 0.9f);
}

std::vector<float> RenderBounce() {
    Buffer out(SampleCount(0.5), false);
    // A spring: the pitch glides up from 150 to 420 Hz and wobbles as it settles.
    double phase = 0.0;
    for (int64_t i = 0; i < SampleCount(0.5); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double f = 150.0 + 270.0 * (1.0 - std::exp(-t / 0.06)) +
                         40.0 * std::sin(TwoPi * 14.0 * t) * std::exp(-t / 0.2);
        // Adding up the phase step by step keeps the wave continuous while f glides and wobbles.
        phase += TwoPi * f / SampleRate;
        const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.16) * std::min(1.0, (0.5 - t) / 0.04);
        out.Add(i, static_cast<float>(0.9 * env * (std::sin(phase) + 0.25 * std::sin(2.0 * phase))));
    }
    Drop(out, 0.12, 120.0, 60.0, 0.02, 0.03, 0.5);  // the soft thud of the landing
    return Finish(out, 1.4f, 0.85f);
}

std::vector<float> RenderBlast() {
    Buffer out(SampleCount(1.2), false);
    Random random(0xB1A57ull);
    Drop(out, 1.0, 110.0, 32.0, 0.08, 0.3, 1.0);
    // The rumble: low noise that swells a moment and dies away.
    OnePole low(300.0);
    for (int64_t i = 0; i < SampleCount(1.2); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double env = std::min({1.0, t / 0.003, (1.2 - t) / 0.1}) * std::exp(-t / 0.35);
        out.Add(i, static_cast<float>(4.0 * env * low.LowPass(random.Noise())));
    }
    Noise(out, random, 0, 0.2, 2500.0, 0.8, 0.04, 2.5);
    // Debris: a scatter of short clicks thinning out.
    for (int k = 0; k < 24; ++k) {
        const double u = random.Uniform();
        // Squaring u crowds the clicks towards the start: a draw of 0.5 lands at 0.195 s rather
        // than 0.37 s.
        Noise(out, random, SampleCount(0.02 + 0.7 * u * u), 0.015, random.Range(1500.0, 4500.0), 4.0, 0.004,
              random.Range(2.0, 5.0));
    }
    return Finish(out, 3.2f, 0.94f);
}
