/*
 * Computes camera shake as sums of Perlin curves read at one shared clock. Advance moves the
 * clock, positionOffset and rotationOffset evaluate Sum at it without changing state, and the
 * bound methods work from the amplitudes and gain alone. The constructor fills in default layers,
 * which the registered fields expose by name.
 */
#include "engine/rig/NoiseStage.h"

#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/rig/Perlin.h"

namespace lf {

NoiseStage::NoiseStage() {
    // A handheld-style shake: a slow layer and a fast one on every axis, with frequencies that
    // share no simple ratio so the motion never visibly repeats.
    positionChannels = {
        {{0.012f, 0.012f, 0.006f}, {2.1f, 2.7f, 1.6f}},
        {{0.006f, 0.006f, 0.003f}, {5.3f, 6.1f, 4.4f}},
    };
    rotationChannels = {
        {{0.25f, 0.25f, 0.35f}, {1.9f, 2.3f, 1.4f}},
        {{0.10f, 0.10f, 0.12f}, {4.7f, 5.9f, 3.8f}},
    };
}

void NoiseStage::Advance(float dt) {
    time_ += dt * frequencyGain;
    // Keep the clock where a float still resolves a 60 Hz frame of a fast channel.
    if (time_ > 10000.0f) time_ = std::fmod(time_, 10000.0f);
}

glm::vec3 NoiseStage::Sum(const std::vector<NoiseChannel>& channels, uint32_t salt) const {
    glm::vec3 out(0.0f);
    if (amplitudeGain == 0.0f) return out;
    for (size_t c = 0; c < channels.size(); ++c)
        for (int axis = 0; axis < 3; ++axis) {
            // Gives each layer and axis its own curve number: seed 0, salt 1, layer 1, axis 2
            // gives 37 + 3 + 2 = 42. Salt 2 starts at 74, so position and rotation curves stay
            // distinct within a seed for up to 12 layers.
            uint32_t curve = uint32_t(seed) * 131u + salt * 37u + uint32_t(c) * 3u + uint32_t(axis);
            out[axis] += channels[c].amplitude[axis] * PerlinNoise(channels[c].frequency[axis] * time_, curve);
        }
    return out * amplitudeGain;
}

glm::vec3 NoiseStage::positionOffset() const {
    return Sum(positionChannels, 1);
}

glm::vec3 NoiseStage::rotationOffset() const {
    return Sum(rotationChannels, 2);
}

// PerlinNoise stays within [-1, 1], so the summed absolute amplitudes are a bound: the default
// layers give 0.012 + 0.006 = 0.018 m on X at gain 1.
glm::vec3 NoiseStage::positionBound() const {
    glm::vec3 b(0.0f);
    for (auto& c : positionChannels) b += glm::abs(c.amplitude);
    // The absolute value keeps the bound from going negative with a negative gain.
    return b * std::abs(amplitudeGain);
}

glm::vec3 NoiseStage::rotationBound() const {
    glm::vec3 b(0.0f);
    for (auto& c : rotationChannels) b += glm::abs(c.amplitude);
    return b * std::abs(amplitudeGain);
}

namespace {
const auto channelReg = RegisterStruct<NoiseChannel>("NoiseChannel")
                            .Field("amplitude", &NoiseChannel::amplitude)
                            .Field("frequency", &NoiseChannel::frequency);
const auto reg = Register<NoiseStage>("NoiseStage")
                     .Field("amplitudeGain", &NoiseStage::amplitudeGain)
                     .Field("frequencyGain", &NoiseStage::frequencyGain)
                     .Field("positionChannels", &NoiseStage::positionChannels)
                     .Field("rotationChannels", &NoiseStage::rotationChannels)
                     .Field("seed", &NoiseStage::seed);
}  // namespace

}  // namespace lf
