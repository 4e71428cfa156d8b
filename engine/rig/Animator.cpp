/*
 * Plays a controller's states as one rotation per channel. Each update advances the clocks, fires
 * at most one transition, samples the current state, blends it with the pose the transition
 * started from, and turns the transforms unless a puppet drives them. Ensure ties the playback
 * state to the current controller and runs first wherever that state is used by name or the pose
 * is read. State, parameter and channel numbers are indexes into the controller's lists, so they
 * are valid only for the controller they came from.
 */
#include "engine/rig/Animator.h"

#include <algorithm>

#include "engine/assets/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/rig/AnimatorController.h"
#include "engine/rig/Bones.h"
#include "engine/time/Time.h"

namespace lf {

namespace {
const std::string kNoState;
const std::vector<std::string> kNoChannels;
}  // namespace

// Starts the controller's default state the first time anything asks, and again if content or
// code swaps the controller.
void Animator::Ensure() const {
    if (seen_ == controller.get()) return;
    // Const getters such as pose() also start the controller lazily, hence the cast.
    auto* self = const_cast<Animator*>(this);
    seen_ = controller.get();
    self->bound_ = false;
    self->state_ = -1;
    // An empty pose makes Enter skip blending, so nothing carries over from the previous
    // controller.
    self->pose_.clear();
    self->parameters_.clear();
    if (!controller) return;
    self->parameters_ = controller->parameterDefaults;
    self->Enter(controller->defaultState, 0.0f);
}

// Blends from the pose as shown, even if that is itself halfway through a blend, so interrupting a
// transition causes no jump.
void Animator::Enter(int state, float blend) {
    if (blend > 0.0f && !pose_.empty()) {
        from_ = pose_;
        blend_ = 0.0f;
        blendTime_ = blend;
    } else {
        blendTime_ = 0.0f;
    }
    state_ = state;
    stateTime_ = 0.0f;
    // Refreshes the pose at once, so pose() is right before the next Update.
    Evaluate();
}

void Animator::Evaluate() {
    if (!controller) return;
    controller->Sample(state_, stateTime_, sample_);
    // Once the blend has run its time, or if the channel counts differ, the sampled pose is used
    // as is.
    if (blendTime_ > 0.0f && blend_ < blendTime_ && from_.size() == sample_.size()) {
        float u = std::clamp(blend_ / blendTime_, 0.0f, 1.0f);
        // Smoothstep: 0.05 s into a 0.2 s blend, u goes from 0.25 to about 0.156.
        u = u * u * (3.0f - 2.0f * u);
        pose_.resize(sample_.size());
        for (size_t c = 0; c < sample_.size(); ++c) pose_[c] = glm::slerp(from_[c], sample_[c], u);
    } else {
        pose_ = sample_;
    }
}

void Animator::Play(std::string_view state) {
    CrossFade(state, 0.0f);
}

void Animator::CrossFade(std::string_view state, float seconds) {
    Ensure();
    int i = controller ? controller->FindState(state) : -1;
    if (i < 0) {
        Log::Warning("Animator on '{0}': no state named '{1}'", name(), std::string(state));
        return;
    }
    Enter(i, std::max(seconds, 0.0f));
}

void Animator::SetBool(std::string_view name, bool value) {
    Ensure();
    int i = controller ? controller->FindParameter(name) : -1;
    if (i < 0) {
        Log::Warning("Animator on '{0}': no parameter named '{1}'", this->name(), std::string(name));
        return;
    }
    parameters_[size_t(i)] = value;
}

bool Animator::GetBool(std::string_view name) const {
    Ensure();
    int i = controller ? controller->FindParameter(name) : -1;
    return i >= 0 && parameters_[size_t(i)];
}

bool Animator::HasState(std::string_view state) const {
    return controller && controller->FindState(state) >= 0;
}

const std::string& Animator::currentState() const {
    Ensure();
    return controller && state_ >= 0 ? controller->states[size_t(state_)].name : kNoState;
}

const std::vector<std::string>& Animator::channels() const {
    return controller ? controller->channels : kNoChannels;
}

const std::vector<glm::quat>& Animator::pose() const {
    Ensure();
    return pose_;
}

void Animator::Update() {
    Ensure();
    if (!controller) return;
    const float dt = Time::deltaTime() * speed;
    stateTime_ += dt;
    // The blend clock uses the scaled dt too, so at speed 2 a 0.2 s blend takes 0.1 s of game
    // time.
    if (blendTime_ > 0.0f) blend_ += dt;
    for (const AnimatorController::Transition& t : controller->transitions) {
        // A negative from matches any state. A transition into the current state is skipped, or it
        // would restart that state every update while its conditions hold.
        if ((t.from >= 0 && t.from != state_) || t.to == state_) continue;
        // All conditions must hold. Parameters are not reset when a transition fires.
        bool fire = std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) {
            return parameters_[size_t(c.parameter)] == c.value;
        });
        if (fire) {
            Enter(t.to, t.duration);
            // The first match in list order wins, so order is priority.
            break;
        }
    }
    Evaluate();
    if (!drivenByPuppet_) Apply();
}

// Turns the posed objects of a prop: each channel's object, found below the animator (""
// is the animator's own object), from the rotation it had when first posed.
void Animator::Apply() {
    if (!bound_) {
        targets_.clear();
        rest_.clear();
        for (const std::string& ch : controller->channels) {
            Transform* t = ch.empty() ? &transform() : FindBone(transform(), ch);
            targets_.emplace_back(t);
            // Names not found still take a slot, which keeps targets_, rest_ and pose_ aligned by
            // channel.
            rest_.push_back(t ? t->localRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        bound_ = true;
    }
    // Starts from the stored rest rotation, not the current one, so turns do not pile up from
    // frame to frame.
    for (size_t c = 0; c < targets_.size() && c < pose_.size(); ++c)
        if (Transform* t = targets_[c].get()) t->localRotation(rest_[c] * pose_[c]);
}

namespace {
const auto reg = Register<Animator>("Animator")
                     .Field("controller", &Animator::controller)
                     .Field("speed", &Animator::speed);
}  // namespace

}  // namespace lf
