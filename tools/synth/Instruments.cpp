#include "Instruments.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace {

/// Renders `seconds` of a voice given as a function of time since the note start.
template <typename Voice>
void RenderVoice(Buffer& out, int64_t start, double seconds, Voice voice) {
    const int64_t length = SampleCount(seconds);
    for (int64_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        out.Add(start + i, static_cast<float>(voice(t)));
    }
}

}  // namespace

void Bell(Buffer& out, int64_t start, double held, int midi, float gain) {
    const double w = TwoPi * NoteFrequency(midi);
    const double release = 0.12;
    RenderVoice(out, start, held + release, [&](double t) {
        const double env = StruckEnvelope(t, held, 0.002, 0.5, release);
        // Modulation at twice the pitch keeps the spectrum harmonic: a bright strike settling to a sine.
        const double index = 1.1 * std::exp(-t / 0.05) + 0.12;
        const double tine = std::sin(w * t + index * std::sin(2.0 * w * t));
        const double ping = 0.1 * std::sin(4.0 * w * t) * std::exp(-t / 0.02);
        return gain * env * (tine + ping);
    });
}

void Ocarina(Buffer& out, int64_t start, double held, int midi, float gain) {
    const double f = NoteFrequency(midi);
    const double release = 0.08;
    RenderVoice(out, start, held + release, [&](double t) {
        const double rise = std::min(1.0, t / 0.03);
        const double fall = t <= held ? 1.0 : std::max(0.0, 1.0 - (t - held) / release);
        // Vibrato fades in so short notes stay steady.
        const double depth = 0.004 * std::min(1.0, t / 0.25);
        const double phase = TwoPi * f * t + depth * f / 5.5 * std::sin(TwoPi * 5.5 * t);
        return gain * rise * fall * (std::sin(phase) + 0.08 * std::sin(3.0 * phase));
    });
}

void Marimba(Buffer& out, int64_t start, double held, int midi, float gain) {
    const double w = TwoPi * NoteFrequency(midi);
    const double release = 0.06;
    RenderVoice(out, start, held + release, [&](double t) {
        const double env = StruckEnvelope(t, held, 0.0015, 0.3, release);
        // A bar's overtones sit near 4x and 10x the fundamental and die quickly: the wooden knock.
        const double knock = 0.3 * std::sin(4.0 * w * t) * std::exp(-t / 0.025) +
                             0.06 * std::sin(9.9 * w * t) * std::exp(-t / 0.008);
        return gain * env * (std::sin(w * t) + knock);
    });
}

void Pad(Buffer& out, int64_t start, double held, int midi, float gain) {
    const double f = NoteFrequency(midi);
    const double attack = 0.3;
    const double release = 0.45;
    RenderVoice(out, start, held + release, [&](double t) {
        double env = std::min(1.0, t / attack);
        if (t > held) env *= std::max(0.0, 1.0 - (t - held) / release);
        double v = 0.0;
        // Two voices detuned by a few cents beat slowly, which keeps the pad alive.
        for (double detune : {0.9985, 1.0015}) {
            const double w = TwoPi * f * detune;
            v += std::sin(w * t) + 0.3 * std::sin(2.0 * w * t) + 0.1 * std::sin(3.0 * w * t);
        }
        return gain * env * 0.5 * v;
    });
}

void Bass(Buffer& out, int64_t start, double held, int midi, float gain) {
    const double w = TwoPi * NoteFrequency(midi);
    const double release = 0.05;
    RenderVoice(out, start, held + release, [&](double t) {
        const double env = StruckEnvelope(t, held, 0.004, 0.6, release);
        // Upper harmonics decay faster than the fundamental: a plucked, rounded tone.
        const double v = std::sin(w * t) + 0.45 * std::sin(2.0 * w * t) * std::exp(-t / 0.09) +
                         0.22 * std::sin(3.0 * w * t) * std::exp(-t / 0.05) +
                         0.1 * std::sin(4.0 * w * t) * std::exp(-t / 0.03);
        return gain * env * v;
    });
}

void Kick(Buffer& out, int64_t start, float gain) {
    const double seconds = 0.32;
    RenderVoice(out, start, seconds, [&](double t) {
        // Pitch falls from 160 Hz to 48 Hz; the phase is the integral of that sweep.
        const double phase = TwoPi * (48.0 * t + 112.0 * 0.028 * (1.0 - std::exp(-t / 0.028)));
        const double env = std::exp(-t / 0.13) * std::min(1.0, (seconds - t) / 0.05);
        return gain * env * std::sin(phase);
    });
}

void Snare(Buffer& out, int64_t start, float gain, Random& random) {
    BandPass band(1900.0, 0.7);
    const double seconds = 0.22;
    RenderVoice(out, start, seconds, [&](double t) {
        const double rise = std::min(1.0, t / 0.001);
        const double noise = band.Process(random.Noise()) * std::exp(-t / 0.06);
        const double body = 0.45 * std::sin(TwoPi * 185.0 * t) * std::exp(-t / 0.035);
        return gain * rise * (noise + body) * std::min(1.0, (seconds - t) / 0.03);
    });
}

void Shaker(Buffer& out, int64_t start, float gain, Random& random) {
    OnePole first(6500.0);
    OnePole second(6500.0);
    const double seconds = 0.1;
    RenderVoice(out, start, seconds, [&](double t) {
        const double bright = second.HighPass(first.HighPass(random.Noise()));
        // A slightly soft attack sounds like beads rather than a metal hat.
        const double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.022);
        return gain * env * bright * std::min(1.0, (seconds - t) / 0.02);
    });
}
