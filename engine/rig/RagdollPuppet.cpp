#include "engine/rig/RagdollPuppet.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/assets/Registry.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rig/Animator.h"
#include "engine/rig/AnimatorController.h"
#include "engine/rig/Bones.h"
#include "engine/rig/JointAngles.h"
#include "engine/time/Time.h"

namespace lf {

namespace {
// Targets stay this far inside the joint limits, so a muscle never leans on a limit.
constexpr float kLimitMargin = 2.0f;

bool CutLoose(const ConfigurableJoint& j) {
    return j.angularXMotion() == ConfigurableJointMotion::Free &&
           j.angularYMotion() == ConfigurableJointMotion::Free &&
           j.angularZMotion() == ConfigurableJointMotion::Free;
}

void CollectBodies(const Transform& t, std::vector<Rigidbody*>& out) {
    for (Transform* child : t.children()) {
        if (auto* rb = child->GetComponent<Rigidbody>()) out.push_back(rb);
        CollectBodies(*child, out);
    }
}

// The angle-axis vector (radians) of a rotation, the short way round.
glm::vec3 RotationVector(glm::quat q) {
    if (q.w < 0.0f) q = -q;
    const glm::vec3 v(q.x, q.y, q.z);
    const float s = glm::length(v);
    if (s < 1e-7f) return 2.0f * v;
    return v * (2.0f * std::atan2(s, q.w) / s);
}
}  // namespace

bool RagdollPuppet::isDriving() const {
    return state == PuppetState::Alive && mode == PuppetMode::Active && isActiveAndEnabled();
}

Transform* RagdollPuppet::FindBone(std::string_view name) const {
    return lf::FindBone(transform(), name);
}

Animator* RagdollPuppet::ResolveAnimator() const {
    if (Animator* a = animator.get()) return a;
    return GetComponent<Animator>();
}

const std::vector<RagdollPuppet::Bone>& RagdollPuppet::bones() const {
    if (!bound_) Bind();
    return bones_;
}

void RagdollPuppet::Bind() const {
    // Bones known before keep their rest pose: the joints measure from it.
    std::map<const Transform*, std::pair<glm::quat, glm::vec3>> known;
    for (const Bone& b : bones_)
        if (Transform* t = b.transform.get()) known[t] = {b.restRelative, b.restPosition};

    std::vector<Rigidbody*> bodies;
    CollectBodies(transform(), bodies);
    bones_.clear();
    for (Rigidbody* rb : bodies) {
        Bone b;
        b.transform = Ref<Transform>(rb->transform());
        b.body = Ref<Rigidbody>(rb);
        bones_.push_back(b);
    }
    auto indexOf = [&](const Rigidbody* rb) {
        for (size_t i = 0; i < bones_.size(); ++i)
            if (bones_[i].body.get() == rb) return int(i);
        return -1;
    };
    for (size_t i = 0; i < bones_.size(); ++i) {
        Bone& b = bones_[i];
        Transform& t = *b.transform;
        // The muscle's joint ties the bone to its nearest ancestor bone; other joints on a bone
        // (welds made by level scripts) are not muscles.
        int nearest = -1;
        for (Transform* p = t.parent(); p && nearest < 0; p = p->parent())
            if (auto* prb = p->GetComponent<Rigidbody>()) nearest = indexOf(prb);
        ConfigurableJoint* chosen = nullptr;
        for (ConfigurableJoint* j : t.GetComponents<ConfigurableJoint>()) {
            int other = indexOf(j->connectedBody().get());
            if (other < 0 || other == int(i)) continue;
            if (!chosen || other == nearest) {
                chosen = j;
                b.parent = other;
            }
            if (other == nearest) break;
        }
        b.joint = Ref<ConfigurableJoint>(chosen);
        if (chosen) b.jointFrame = JointFrame(*chosen);
        if (b.parent < 0) continue;
        Transform& parent = *bones_[size_t(b.parent)].transform;
        if (auto it = known.find(&t); it != known.end()) {
            b.restRelative = it->second.first;
            b.restPosition = it->second.second;
        } else {
            b.restRelative = glm::normalize(glm::conjugate(parent.rotation()) * t.rotation());
            b.restPosition = parent.InverseTransformPoint(t.position());
        }
        for (const MuscleWeight& w : muscleWeights)
            if (w.bone == t.gameObject().name()) b.weight = w.weight;
    }
    for (size_t i = bones_.size(); i-- > 0;) {  // children come after their parents
        Bone& b = bones_[i];
        if (Rigidbody* rb = b.body.get()) b.subtreeMass += rb->mass();
        if (b.parent >= 0) bones_[size_t(b.parent)].subtreeMass += b.subtreeMass;
    }
    bound_ = true;
    channelsOf_ = nullptr;
}

void RagdollPuppet::ResolveChannels() const {
    Animator* a = ResolveAnimator();
    const void* key = a ? static_cast<const void*>(&a->channels()) : nullptr;
    if (key == channelsOf_) return;
    channelsOf_ = key;
    for (Bone& b : bones_) {
        b.channel = -1;
        if (!a) continue;
        const auto& names = a->channels();
        const std::string& n = b.transform ? b.transform->gameObject().name() : std::string();
        for (size_t c = 0; c < names.size(); ++c)
            if (names[c] == n) b.channel = int(c);
    }
}

namespace {
// The cross-product matrix: Cross(r) * v = r x v.
glm::mat3 Cross(const glm::vec3& r) {
    return glm::mat3(0.0f, r.z, -r.y, -r.z, 0.0f, r.x, r.y, -r.x, 0.0f);
}
}  // namespace

// The inertia a muscle moves: a couple on two bodies joined at a ball joint turns them against
// each other while the joint point itself gives way, so the pair answers more readily than
// either body turning about the pivot would. Solving the pair's motion for the joint force gives
// the relative angular acceleration per unit of couple, W; its inverse is the reduced inertia
// tensor (world axes) that makes each muscle, head, arm or waist, respond as its spring says,
// about every axis (an arm twists far more easily than it swings).
bool RagdollPuppet::UpdateInertia() {
    const size_t n = bones_.size();
    state_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Rigidbody* rb = bones_[i].body.get();
        if (!rb) return false;
        const glm::vec3 d = rb->inertiaTensor();
        if (d == glm::vec3(0.0f)) return false;  // not simulated yet
        const glm::mat3 r = glm::mat3_cast(rb->rotation());
        BodyState& s = state_[i];
        // Inverse inertia in world axes: R * diag(1/I) * R^T.
        s.inertia = r * glm::mat3(1.0f / d.x, 0, 0, 0, 1.0f / d.y, 0, 0, 0, 1.0f / d.z) * glm::transpose(r);
        s.com = rb->worldCenterOfMass();
        s.mass = rb->mass();
        // The pivot from the simulated pose too: a body moved by code this frame is teleported
        // only in the coming step, and a lever from its new place to its old centre is nonsense.
        const ConfigurableJoint* j = bones_[i].joint.get();
        s.pivot = rb->position();
        if (j && j->anchor() != glm::vec3(0.0f))
            s.pivot += rb->rotation() * (j->anchor() * bones_[i].transform->lossyScale());
    }
    for (size_t j = 0; j < n; ++j) {
        Bone& b = bones_[j];
        if (b.parent < 0) continue;
        const BodyState& child = state_[j];
        const BodyState& parent = state_[size_t(b.parent)];
        const glm::mat3 rc = Cross(child.pivot - child.com), rp = Cross(child.pivot - parent.com);
        const glm::mat3 m = (1.0f / child.mass + 1.0f / parent.mass) * glm::mat3(1.0f) -
                            rc * child.inertia * rc - rp * parent.inertia * rp;
        const glm::mat3 g = rc * child.inertia + rp * parent.inertia;
        const glm::mat3 w = child.inertia + parent.inertia - glm::transpose(g) * glm::inverse(m) * g;
        b.inertia = glm::inverse(w);
    }
    return true;
}

glm::quat RagdollPuppet::TargetRelative(size_t index) const {
    const Bone& b = bones().at(index);
    ResolveChannels();
    const Animator* a = ResolveAnimator();
    return Target(b, a ? &a->pose() : nullptr);
}

glm::quat RagdollPuppet::Target(const Bone& b, const std::vector<glm::quat>* pose) const {
    glm::quat offset(1.0f, 0.0f, 0.0f, 0.0f);
    if (pose && b.channel >= 0 && size_t(b.channel) < pose->size()) offset = (*pose)[size_t(b.channel)];
    if (const ConfigurableJoint* j = b.joint.get())
        offset = ClampToLimits(*j, b.jointFrame, offset, kLimitMargin);
    return b.restRelative * offset;
}

void RagdollPuppet::SnapToPose() {
    const auto& all = bones();
    for (size_t i = 0; i < all.size(); ++i) {
        const Bone& b = all[i];
        Transform* t = b.transform.get();
        if (!t || b.parent < 0 || !b.joint) continue;
        Transform* parent = all[size_t(b.parent)].transform.get();
        if (!parent) continue;
        t->SetPositionAndRotation(parent->TransformPoint(b.restPosition),
                                  parent->rotation() * TargetRelative(i));
    }
    for (const Bone& b : all)
        if (Rigidbody* rb = b.body.get()) {
            rb->velocity(glm::vec3(0.0f));
            rb->angularVelocity(glm::vec3(0.0f));
        }
    // Teleport the bodies now, so this step's muscles already see the pose.
    if (PhysicsWorld* w = PhysicsWorld::Of(gameObject())) w->SyncTransforms();
}

float RagdollPuppet::PoseError() const {
    const auto& all = bones();
    float worst = 0.0f;
    for (size_t i = 0; i < all.size(); ++i) {
        const Bone& b = all[i];
        if (b.parent < 0 || !b.joint || !b.transform || !all[size_t(b.parent)].transform) continue;
        glm::quat rel = glm::conjugate(all[size_t(b.parent)].transform->rotation()) * b.transform->rotation();
        glm::quat diff = glm::conjugate(TargetRelative(i)) * rel;
        worst = std::max(worst, glm::degrees(glm::length(RotationVector(diff))));
    }
    return worst;
}

void RagdollPuppet::Awake() {
    if (Animator* a = ResolveAnimator()) a->drivenByPuppet(true);
}

void RagdollPuppet::Start() {
    // The joints take the pose they are built in as their zero: build them at rest before the
    // first pose moves anything.
    if (PhysicsWorld* w = PhysicsWorld::Of(gameObject())) w->SyncTransforms();
    Bind();
    if (snapOnStart && isDriving()) SnapToPose();
}

void RagdollPuppet::FixedUpdate() {
    if (!isDriving()) return;
    const auto& all = bones();
    if (!UpdateInertia()) return;
    ResolveChannels();
    const Animator* animator = ResolveAnimator();
    const std::vector<glm::quat>* pose = animator ? &animator->pose() : nullptr;
    const float dt = Time::fixedDeltaTime();
    for (size_t i = 0; i < all.size(); ++i) {
        const Bone& b = all[i];
        const ConfigurableJoint* joint = b.joint.get();
        if (b.parent < 0 || !joint || CutLoose(*joint)) continue;
        Rigidbody* child = b.body.get();
        Rigidbody* parent = all[size_t(b.parent)].body.get();
        if (!child || !parent || child->isKinematic()) continue;
        const glm::quat want = parent->rotation() * Target(b, pose);
        const glm::vec3 error = RotationVector(want * glm::conjugate(child->rotation()));
        const glm::vec3 spin = child->angularVelocity() - parent->angularVelocity();
        // A damped spring integrated implicitly over the step, so stiff muscles stay stable.
        const float k = muscleSpring * b.weight, d = muscleDamper * b.weight;
        const glm::vec3 accel = (k * error - (d + k * dt) * spin) / (1.0f + d * dt + k * dt * dt);
        const glm::vec3 torque = b.inertia * accel;
        child->AddTorque(torque);
        parent->AddTorque(-torque);
    }
}

namespace {
const bool kStates = RegisterEnum<PuppetState>(
    "PuppetState", {{"Alive", int(PuppetState::Alive)}, {"Dead", int(PuppetState::Dead)}});
const bool kModes = RegisterEnum<PuppetMode>(
    "PuppetMode", {{"Active", int(PuppetMode::Active)}, {"Disabled", int(PuppetMode::Disabled)}});
const auto weightReg = RegisterStruct<MuscleWeight>("MuscleWeight")
                           .Field("bone", &MuscleWeight::bone)
                           .Field("weight", &MuscleWeight::weight);
const auto reg = Register<RagdollPuppet>("RagdollPuppet")
                     .Field("state", &RagdollPuppet::state)
                     .Field("mode", &RagdollPuppet::mode)
                     .Field("animator", &RagdollPuppet::animator)
                     .Field("muscleSpring", &RagdollPuppet::muscleSpring)
                     .Field("muscleDamper", &RagdollPuppet::muscleDamper)
                     .Field("muscleWeights", &RagdollPuppet::muscleWeights)
                     .Field("snapOnStart", &RagdollPuppet::snapOnStart);
}  // namespace

}  // namespace lf
