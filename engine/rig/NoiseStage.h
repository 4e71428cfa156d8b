#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace lf {

/// One layer of camera noise: a Perlin curve per axis.
struct NoiseChannel {
    /// Peak swing per axis: meters for position channels, degrees for rotation channels.
    glm::vec3 amplitude{0.0f};
    /// Swings per second per axis (Hz) at a frequency gain of 1.
    glm::vec3 frequency{1.0f};
};

/// The multi-channel Perlin noise stage of a virtual camera (on the VirtualCamera's object):
/// shakes the camera it drives by the sum of its channels, scaled by the two gains. The
/// position noise moves the camera along its own axes, the rotation noise turns it (pitch, yaw,
/// roll). With both gains 0 the camera is still; a hit shake sets them (amplitude 10, frequency
/// 2) for a moment. The noise never feeds back into the camera's damping.
class NoiseStage : public Component {
public:
    NoiseStage();

    /// Multiplies every amplitude; 0 (the default) leaves the camera still.
    float amplitudeGain = 0.0f;
    /// Multiplies every frequency: the noise's clock runs at this rate; 0 (the default) freezes it.
    float frequencyGain = 0.0f;
    /// Position channels, camera axes (default: a light two-layer shake of about 2 cm).
    std::vector<NoiseChannel> positionChannels;
    /// Rotation channels, degrees about the camera's X, Y and Z (default: about half a degree).
    std::vector<NoiseChannel> rotationChannels;
    /// Picks the curves; cameras with different seeds shake differently (default 0).
    int seed = 0;

    /// Moves the noise's clock on by `dt` seconds times the frequency gain (the camera brain
    /// calls this once per frame for the live camera).
    void Advance(float dt);
    /// Displacement along the camera's axes now (meters).
    glm::vec3 positionOffset() const;
    /// Turn about the camera's axes now (degrees).
    glm::vec3 rotationOffset() const;
    /// Largest displacement per axis the channels can give at the current amplitude gain.
    glm::vec3 positionBound() const;
    /// Largest turn per axis the channels can give at the current amplitude gain (degrees).
    glm::vec3 rotationBound() const;

private:
    glm::vec3 Sum(const std::vector<NoiseChannel>& channels, uint32_t salt) const;
    float time_ = 0.0f;
};

}  // namespace lf
