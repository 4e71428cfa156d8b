/*
 * Shared part of every joint: it registers with the physics world on enable and reports property
 * changes through record_, which is null while the joint isn't registered. A change takes one of
 * three routes: a rebuild through Changed, an update in place through LimitsChanged, or
 * UpdateFeedback when only the force measurement is affected.
 */
#include "engine/physics/Joint.h"

#include "engine/assets/Registry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldState.h"

namespace lf {

namespace {
const auto kRegistration =
    Register<Joint>("Joint")
        .Property<Ref<Rigidbody>>("connectedBody", &Joint::connectedBody, &Joint::connectedBody)
        .Property<glm::vec3>("anchor", &Joint::anchor, &Joint::anchor)
        .Property<glm::vec3>("connectedAnchor", &Joint::connectedAnchor, &Joint::connectedAnchor)
        .Property<bool>("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor,
                        &Joint::autoConfigureConnectedAnchor)
        .Property<float>("breakForce", &Joint::breakForce, &Joint::breakForce)
        .Range(0, 3.4e38)
        .Property<bool>("enableCollision", &Joint::enableCollision, &Joint::enableCollision);
}  // namespace

Joint::Joint() = default;

Joint::~Joint() {
    if (record_) record_->world->RemoveJoint(*this);
}

void Joint::Awake() {
    // A joint needs a body of its own; a handle object moved by code gets a kinematic one.
    if (!GetComponent<Rigidbody>()) gameObject().AddComponent<Rigidbody>().isKinematic(true);
}

void Joint::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Of(gameObject())) w->state().AddJoint(*this);
}

void Joint::OnDisable() {
    if (record_) record_->world->RemoveJoint(*this);
}

// The two flags are cleared before Changed, because that call hands the record to the world, which
// must already see that the start values are stale.
void Joint::connectedBody(const Ref<Rigidbody>& value) {
    connectedBody_ = value;
    if (record_) {
        // A new partner: the connected anchor and the rest rotation are worked out again.
        record_->configured = false;
        record_->hasStart = false;
    }
    Changed();
}

void Joint::anchor(const glm::vec3& value) {
    anchor_ = value;
    Changed();
}

void Joint::connectedAnchor(const glm::vec3& value) {
    connectedAnchor_ = value;
    Changed();
}

void Joint::autoConfigureConnectedAnchor(bool value) {
    autoConfigureConnectedAnchor_ = value;
    // Switching this on discards the anchor worked out earlier so that it is computed afresh;
    // switching it off leaves that state alone.
    if (record_ && value) record_->configured = false;
    Changed();
}

// No rebuild is needed: the threshold only decides whether the carried force has to be measured.
void Joint::breakForce(float value) {
    breakForce_ = value;
    if (record_) record_->world->UpdateFeedback(*record_);
}

void Joint::enableCollision(bool value) {
    enableCollision_ = value;
    Changed();
}

// Although const, the first read changes the record: it sets forceWanted and asks the world to
// start measuring. That read returns whatever force the record holds so far, and later reads skip
// the request. A joint without a record gives zero.
glm::vec3 Joint::currentForce() const {
    if (!record_) return glm::vec3(0.0f);
    if (!record_->forceWanted) {
        record_->forceWanted = true;
        record_->world->UpdateFeedback(*record_);
    }
    return record_->force;
}

void Joint::Changed() {
    if (record_) record_->world->JointChanged(*record_);
}

void Joint::LimitsChanged() {
    if (record_) record_->world->JointLimitsChanged(*record_);
}

}  // namespace lf
