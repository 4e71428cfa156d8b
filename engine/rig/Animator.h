#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

class AnimatorController;
class Transform;

/// Plays the named states of an AnimatorController on game time: the current state's pose,
/// blended from the previous one during a transition, and bool parameters whose values fire
/// the controller's transitions. A RagdollPuppet on a character reads the pose and drives the
/// ragdoll's muscles towards it; without a puppet the animator turns the named objects itself
/// (a prop: the key "" names the animator's own object). A disabled animator holds its pose.
class Animator : public Component {
public:
    /// The states, poses and transitions (content: "controller": "Animations/Human").
    std::shared_ptr<AnimatorController> controller;
    /// Playback rate of the states' keys (default 1).
    float speed = 1.0f;

    /// Enters `state` now, from its start, with no blend. An unknown state logs a warning and
    /// changes nothing.
    void Play(std::string_view state);
    /// Enters `state` from its start, blending from the current pose over `seconds`.
    void CrossFade(std::string_view state, float seconds);
    /// Sets a bool parameter; transitions it fires run on the animator's next update. An unknown
    /// parameter logs a warning.
    void SetBool(std::string_view name, bool value);
    /// The value of a bool parameter (false for an unknown one).
    bool GetBool(std::string_view name) const;
    /// True when the controller has a state of this name.
    bool HasState(std::string_view state) const;
    /// Name of the current state ("" without a controller).
    const std::string& currentState() const;
    /// Seconds of game time (times speed) spent in the current state.
    float stateTime() const { return stateTime_; }
    /// True while blending into the current state.
    bool isInTransition() const { return blendTime_ > 0.0f && blend_ < blendTime_; }

    /// The bone names the controller poses; pose() holds one rotation per name.
    const std::vector<std::string>& channels() const;
    /// The current pose: per channel, the rotation from the bone's rest pose.
    const std::vector<glm::quat>& pose() const;

    /// Set by a RagdollPuppet that takes over the pose; the animator then turns no transform.
    bool drivenByPuppet() const { return drivenByPuppet_; }
    void drivenByPuppet(bool value) { drivenByPuppet_ = value; }

    void Update() override;

private:
    void Ensure() const;
    void Enter(int state, float blend);
    void Evaluate();
    void Apply();
    int state_ = -1;
    float stateTime_ = 0.0f;
    float blend_ = 0.0f;
    float blendTime_ = 0.0f;
    std::vector<bool> parameters_;
    std::vector<glm::quat> pose_;
    std::vector<glm::quat> from_;
    std::vector<glm::quat> sample_;
    std::vector<Ref<Transform>> targets_;
    std::vector<glm::quat> rest_;
    bool bound_ = false;
    bool drivenByPuppet_ = false;
    mutable const AnimatorController* seen_ = nullptr;
};

}  // namespace lf
