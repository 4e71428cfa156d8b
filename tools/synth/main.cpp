// Synthesises the game's sound clips into <content>/audio/. Fixed seeds make every build identical.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Dsp.h"
#include "Effects.h"
#include "HazardSounds.h"
#include "Impact.h"
#include "Song.h"
#include "Wav.h"

// Exits with 2 on a wrong argument count, 1 when a clip or file throws, and 0 once all clips are
// written. Clips are rendered and saved one at a time, so a failure keeps the files already
// written and skips the rest of the list.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s AUDIO_DIR\n", argv[0]);
        return 2;
    }
    struct Clip {
        std::string file;
        std::function<std::vector<float>()> render;
    };
    std::vector<Clip> clips = {
        {"BGM.wav", RenderBackgroundMusic},
        {"Click.wav", RenderClick},
        {"Crash-Effect.wav", RenderCrash},
        // The level hazards' impacts.
        {"Hazard-Saw.wav", RenderSawBite},
        {"Hazard-Crush.wav", RenderCrusherSlam},
        {"Hazard-Spikes.wav", RenderSpikeStab},
        {"Hazard-Bounce.wav", RenderBounce},
        {"Hazard-Blast.wav", RenderBlast},
    };
    // --- Layered impact sounds ---
    for (const ImpactClip& c : ImpactClips())
        clips.push_back({"Impact-" + c.set + "-" + c.layer + ".wav", c.render});
    // ---
    try {
        const std::filesystem::path dir = argv[1];
        // An existing directory is accepted, so the tool can be run again over its earlier output.
        // A failure here throws and is reported by the handler below.
        std::filesystem::create_directories(dir);
        for (const Clip& clip : clips) {
            const std::vector<float> samples = clip.render();
            WriteWav(dir / clip.file, samples);
            // Measures the float samples in memory, before clamping and 16-bit rounding, so a peak
            // above 0 dBFS would still show here.
            const Level level = Measure(samples);
            std::printf("%-24s %6.3f s  peak %5.1f dBFS  rms %5.1f dBFS\n", clip.file.c_str(),
                        static_cast<double>(samples.size()) / SampleRate, ToDecibels(level.peak),
                        ToDecibels(level.rms));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lf_synth: %s\n", e.what());
        return 1;
    }
    return 0;
}
