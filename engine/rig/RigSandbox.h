#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

class GameObject;
class VirtualCamera;

/// The Sandbox scene's controls, for looking at the rig by hand:
///   Space      a hit shake through the live camera's noise stage (like a lethal hit)
///   1 .. 9     play the character's animator states, in the controller's order
///   S          the next skin (body material and decorations)
///   K          kill the character: the puppet goes dead and disabled, its constant forces stop,
///              its body glows
/// On its first frame it points the camera at the character's `followBone` when the camera has
/// no follow target, puts on skin `skinId`, plays `state` and, with `dead`, kills the character.
class RigSandbox : public Component {
public:
    /// The rig to shake and aim.
    Ref<VirtualCamera> virtualCamera;
    /// The character the keys work on: the first active puppet below this object.
    Ref<GameObject> character;
    /// Bone the camera follows (default "Bip001 Pelvis").
    std::string followBone = "Bip001 Pelvis";
    /// Skin worn from the start (default 0).
    int skinId = 0;
    /// Animator state played on the first frame ("" keeps the controller's default).
    std::string state;
    /// Starts the character dead: it falls limp and glows (default false).
    bool dead = false;
    /// Whether this component answers the keys (default true; one per scene should).
    bool keys = true;
    /// Number of skins the S key cycles through (default 10).
    int skinCount = 10;
    /// The shake: seconds, amplitude gain and frequency gain (defaults 0.4, 10, 2).
    float shakeDuration = 0.4f;
    float shakeAmplitude = 10.0f;
    float shakeFrequency = 2.0f;

    /// Starts a shake of `shakeDuration` seconds (game time).
    void Shake();
    /// Puts on skin `id`: the body material of the current art set, and the decorations whose
    /// names start with "Deco_<id>_" (all others off).
    void ApplySkin(int id);
    /// Does to the character what a death does: puppet dead and disabled, forces off, glow on.
    void Kill();

    void Start() override;
    void Update() override;

private:
    float shakeEnd_ = -1.0f;
};

}  // namespace lf
