#pragma once

// A limb thrown at a thin blade, and how far it gets past the blade's face: shared by the
// continuous-collision tests and the benchmark's blade table.

#include <vector>

namespace lf {

class Scene;

/// How the limb meets the blade.
enum class BladeApproach {
    EndOn,      ///< the limb's long axis along its flight
    Broadside,  ///< the long axis across its flight
    Spinning,   ///< across, and turning end over end so its ends go round at the flight speed
};

const char* BladeApproachName(BladeApproach approach);

/// One throw: the lower arm of HumanRagdoll (a capsule) flies at `speed` m/s, gravity off, at a
/// static blade 2 cm thick and 4 m across whose near face is at x = 0; `shift` (meters, 0 .. speed * step)
/// moves its start so that a set of throws covers every phase of a fixed step. The limb starts 0.3 m + shift
/// short of the face.
struct BladeThrow {
    BladeApproach approach = BladeApproach::EndOn;
    float speed = 15.0f;
    float shift = 0.0f;
    /// A box of the capsule's length and thickness (the pixel figure's limbs) instead.
    bool box = false;
};

struct BladeResult {
    /// Deepest the limb's surface got past the blade's near face over the throw (meters, >= 0).
    float pastFace = 0.0f;
    /// The limb's centre ended beyond the blade.
    bool passedThrough = false;
};

/// Runs one throw in `scene` (an empty scene of its own), stepping it with RunFixedUpdate.
BladeResult ThrowAtBlade(Scene& scene, const BladeThrow& shot, float dt = 0.02f);

}  // namespace lf
