#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

class Animator;
class ConfigurableJoint;
class Rigidbody;
class Transform;

/// Whether the character the puppet moves is alive; a dead puppet never drives again by itself.
enum class PuppetState { Alive, Dead };
/// Whether the puppet drives the ragdoll at all.
enum class PuppetMode { Active, Disabled };

/// A per-bone scale of the muscles' strength.
struct MuscleWeight {
    /// Exact name of the bone.
    std::string bone;
    /// Multiplies the puppet's spring and damper for this bone's joint (default 1).
    float weight = 1.0f;
};

/// The ragdoll puppet controller of a character: sits on the object whose descendants are the
/// bones (each bone a Rigidbody; a bone with a ConfigurableJoint to another bone's body is moved
/// by a muscle). Every fixed step, while alive and active, each muscle turns its bone towards
/// the animator's pose relative to the parent bone with a damped spring: an angular acceleration
/// spring * error - damper * relative spin (integrated implicitly over the step, so stiff
/// muscles stay stable), times the reduced inertia tensor of the two sides of the joint, applied
/// as equal and opposite torques on the bone and its parent, so the puppet never pushes itself
/// around. Targets are kept inside the joints' limits. Set `state` to Dead or `mode` to Disabled
/// and the muscles stop in that step: the ragdoll goes limp.
class RagdollPuppet : public Component {
public:
    /// Alive (default) or Dead; a plain setting the game writes when the character dies.
    PuppetState state = PuppetState::Alive;
    /// Active (default) or Disabled; a plain setting.
    PuppetMode mode = PuppetMode::Active;
    /// The animator whose pose the muscles follow; empty means the Animator on this object.
    Ref<Animator> animator;
    /// Muscle stiffness: angular acceleration per radian of error (1/s², default 4000). The
    /// implicit step holds a steady load as if it were spring / (1 + damper·dt + spring·dt²).
    float muscleSpring = 4000.0f;
    /// Muscle damping: angular acceleration per rad/s of relative spin (1/s, default 40).
    float muscleDamper = 40.0f;
    /// Per-bone strength scales; bones not listed use 1.
    std::vector<MuscleWeight> muscleWeights;
    /// Puts the bones in the animator's pose on the first frame, so a character starts posed
    /// instead of in its rest pose (default true).
    bool snapOnStart = true;

    /// One bone of the ragdoll as the puppet sees it.
    struct Bone {
        Ref<Transform> transform;
        Ref<Rigidbody> body;
        /// The joint to the parent bone; empty for the root bone (or once the joint broke).
        Ref<ConfigurableJoint> joint;
        /// Index of the parent bone, -1 for the root.
        int parent = -1;
        /// Rotation relative to the parent bone in the rest pose.
        glm::quat restRelative{1.0f, 0.0f, 0.0f, 0.0f};
        /// Position in the parent bone's local space in the rest pose.
        glm::vec3 restPosition{0.0f};
        /// The animator channel posing this bone, or -1.
        int channel = -1;
        /// The joint's frame in the bone's axes (see JointFrame).
        glm::quat jointFrame{1.0f, 0.0f, 0.0f, 0.0f};
        /// Mass of the bone and every bone beyond it (kg).
        float subtreeMass = 0.0f;
        /// Reduced inertia tensor of the bone and its parent turning against each other about
        /// the joint, world axes, as of the last driven step (kg·m²).
        glm::mat3 inertia{0.0f};
        /// Strength scale from `muscleWeights`.
        float weight = 1.0f;
    };

    /// True while the muscles drive: alive, active, enabled and awake.
    bool isDriving() const;
    /// The first bone below this object with this exact name (depth first), or nullptr.
    Transform* FindBone(std::string_view name) const;
    /// The bones in tree order (bound on first use).
    const std::vector<Bone>& bones() const;
    /// Teleports every jointed bone to the animator's pose relative to its parent, at rest.
    void SnapToPose();
    /// The rotation bone `index` should have relative to its parent now (its target).
    glm::quat TargetRelative(size_t index) const;
    /// Largest angle between a driven bone's rotation relative to its parent and its target
    /// (degrees): how far the ragdoll is from the pose.
    float PoseError() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void Bind() const;
    bool UpdateInertia();
    glm::quat Target(const Bone& bone, const std::vector<glm::quat>* pose) const;
    void ResolveChannels() const;
    Animator* ResolveAnimator() const;
    mutable std::vector<Bone> bones_;
    mutable bool bound_ = false;
    mutable const void* channelsOf_ = nullptr;
    // Per-step scratch of UpdateInertia, one entry per bone.
    struct BodyState {
        glm::mat3 inertia;  // inverse inertia tensor, world axes
        glm::vec3 com, pivot;
        float mass;
    };
    std::vector<BodyState> state_;
};

}  // namespace lf
