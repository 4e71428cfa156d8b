#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Task.h"
#include "game/manager/SkinDb.h"

namespace lf {
class Animator;
class ConstantForce;
class SkinnedMeshRenderer;
class Transform;
}  // namespace lf

/// A ragdoll character: its life state, its protection at level start, the held / falling /
/// landed cycle driven by the drag interaction, the constant forces that keep it posed, its skin
/// and its death.
class Human : public lf::Component {
public:
    /// The body mesh that receives the skin material.
    lf::Ref<lf::SkinnedMeshRenderer> body;
    /// Plays `clip` and "fail".
    lf::Ref<lf::Animator> animator;
    /// State played at start and on landing (a level may replace it).
    std::string clip = "idle";
    /// This character's skin table, indexed by skin id.
    std::vector<SkinDb> skins;
    /// Alive; set false once, by Death.
    bool status = true;
    /// Point of the body from which the landing ray is cast.
    lf::Ref<lf::Transform> rayBody;
    /// Let go and falling: the landing check runs.
    bool isWaitFall = false;
    bool isHang = false;
    /// The killing contact was with an object tagged "Socket".
    bool isElectricShock = false;
    /// Protection at start, seconds; 0 means none.
    float protectedTime = 0.0f;
    /// While true, Death has no effect.
    bool isProtect = false;
    /// If set, the character moves under this transform at start (keeping its world pose).
    lf::Ref<lf::Transform> parent;
    /// The active constant forces of the character, captured at start.
    std::vector<lf::Ref<lf::ConstantForce>> constantForces;
    /// Their saved force vectors while they are switched off.
    std::optional<std::vector<glm::vec3>> changeForces;
    /// A still model for the UI (the shop's preview), set in content. At creation every part
    /// takes this object's layer and the ragdoll's physics stays off (bodies, colliders, joints,
    /// constant forces, the puppet): the animator poses the bones itself, nothing falls, hits
    /// or lands, and Death has no effect. Skins apply as usual.
    bool preview = false;
    /// Seconds the posing forces take to come back in full after a landing (default 0.3).
    float forceRampTime = 0.3f;
    /// Ground within this distance under `rayBody` carries the full posing forces once landed;
    /// farther down they fade, to none at the landing ray's length, so they never hold a
    /// released character up in the air (meters, default 0.45).
    float standHeight = 0.45f;
    /// Index of the layer "Player" (the body parts' layer), set by every character at start.
    static int playerLayer;

    bool IsHang() const { return isHang; }
    /// The drag sets it: true when a part of the character is pressed, false on release.
    void IsHang(bool value);
    bool IsElectricShock() const { return isElectricShock; }
    void IsElectricShock(bool value) { isElectricShock = value; }

    /// Switches the constant forces off (true, saving them) or back on (false).
    void SetConstantForce(bool isClose);
    /// Plays `clip` when it is not empty.
    void PlayClip();
    /// Applies the stored skin: its body material and its decorations.
    void UpdateSkin();
    /// Replaces every skin material by its pixel-style variant.
    void IosChangeMaterial();
    /// The death sequence: glow, sound, vibration and shake, limp ragdoll; the win test 2 s later.
    lf::Task Death();
    /// Ends the protection after `time` seconds.
    lf::Task StopProtect(float time);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void LandingCheck();
    void MakePreview();
    /// Scales the posing forces of a landed character by the ramp since its landing and by how
    /// close the ground is under it.
    void UpdatePosingForces();
    /// Gives the posing forces back their unscaled values.
    void RestorePoseForces();
    /// The unscaled force of each entry of `constantForces`, and the value last written to it
    /// (a different value found there was written by someone else and becomes the new base).
    std::vector<glm::vec3> poseBase_;
    std::vector<glm::vec3> poseWritten_;
    /// Seconds since the latest landing (large at start: the first pose needs no ramp).
    float sinceLanding_ = 1e6f;
};
