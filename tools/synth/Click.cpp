#include <cmath>

#include "Buffer.h"
#include "Dsp.h"
#include "Effects.h"
#include "Random.h"

std::vector<float> RenderClick() {
    Buffer out(SampleCount(0.06), false);
    Random random(0xC11Cull);
    OnePole air(3000.0);
    for (int64_t i = 0; i < out.Length(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        // A sine swept down from 2 kHz to 600 Hz in a few milliseconds reads as a "pop".
        const double phase = TwoPi * (600.0 * t + 1400.0 * 0.004 * (1.0 - std::exp(-t / 0.004)));
        const double pop = std::sin(phase) * std::min(1.0, t / 0.0003) * std::exp(-t / 0.012);
        const double body = 0.3 * std::sin(TwoPi * 320.0 * t) * std::exp(-t / 0.018);
        // The crisp edge: a tick of bright noise in the first couple of milliseconds.
        const double tick =
            0.35 * air.HighPass(random.Noise()) * std::min(1.0, t / 0.0002) * std::exp(-t / 0.0015);
        out.Add(i, static_cast<float>(pop + body + tick));
    }
    std::vector<float> samples = std::move(out.Samples());
    FadeOut(samples, 0.012);
    Normalise(samples, 0.89f);
    return samples;
}
