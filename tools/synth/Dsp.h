#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

/// Sample rate of every clip, in hertz.
inline constexpr int SampleRate = 44100;
inline constexpr double TwoPi = 2.0 * std::numbers::pi;

/// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
inline double NoteFrequency(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

/// Seconds to whole samples.
inline int64_t SampleCount(double seconds) {
    return static_cast<int64_t>(std::lround(seconds * SampleRate));
}

/// Amplitude of a struck note at time t (seconds): linear attack, exponential decay with time
/// constant decayTau while held for `held` seconds, then a linear release to silence.
double StruckEnvelope(double t, double held, double attack, double decayTau, double release);

/// One-pole low-pass filter; cutoff in hertz.
class OnePole {
public:
    explicit OnePole(double cutoff);
    float LowPass(float x);
    /// The input minus its low-passed part.
    float HighPass(float x) { return x - LowPass(x); }

private:
    float coefficient;
    float state = 0.0f;
};

/// Constant-peak band-pass biquad (RBJ cookbook); centre in hertz.
class BandPass {
public:
    BandPass(double centre, double q);
    float Process(float x);

private:
    float b0, b2, a1, a2;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

/// Peak and RMS of a clip, as linear amplitudes (1 = full scale).
struct Level {
    float peak = 0.0f;
    float rms = 0.0f;
};
Level Measure(const std::vector<float>& samples);

/// Scales the clip so its absolute peak equals `peak`.
void Normalise(std::vector<float>& samples, float peak);

/// Linear fade to silence over the last `seconds` of a one-shot clip.
void FadeOut(std::vector<float>& samples, double seconds);

/// Linear amplitude to decibels relative to full scale.
inline double ToDecibels(float amplitude) {
    return 20.0 * std::log10(std::max(amplitude, 1e-9f));
}
