#include "game/gameplay/SawBlade.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Registry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/gameplay/Body.h"
#include "game/gameplay/Human.h"
#include "game/manager/GameManager.h"

void SawBlade::FixedUpdate() {
    // Turning the transform of a kinematic body makes the physics world derive its spin, so
    // the rim pushes what it touches.
    const float angle = glm::radians(spinSpeed) * lf::Time::fixedDeltaTime();
    transform().localRotation(transform().localRotation() * glm::angleAxis(angle, glm::vec3(0, 0, 1)));
}

void SawBlade::OnCollisionEnter(const lf::Collision& collision) {
    lf::GameObject* other = collision.gameObject.get();
    Body* part = other ? other->GetComponent<Body>() : nullptr;
    if (!part || !part->human) return;
    const GameManager* gm = GameManager::I.get();
    const float threshold = gm ? gm->impulse : 40.0f;
    // The living character's lethal contact is the body's own rule (it cuts that part too);
    // the saw adds the tearing of a dead body.
    if (part->human->status && glm::length(collision.impulse) <= threshold) return;
    Tear(*part);
    PlaySound();
}

void SawBlade::Tear(Body& part) {
    // The part comes off its parent, and the parts hanging from it come off it: a pelvis (the
    // root, with no joint of its own) is torn out of both legs and the spine.
    part.Cut();
    const lf::Rigidbody* body = part.GetComponent<lf::Rigidbody>();
    if (!body || !part.human) return;
    for (lf::ConfigurableJoint* j : part.human->GetComponentsInChildren<lf::ConfigurableJoint>())
        if (j->connectedBody().get() == body)
            if (Body* child = j->GetComponent<Body>()) child->Cut();
}

namespace {
const auto kReg = lf::Register<SawBlade>("SawBlade").Base<Hazard>().Field("spinSpeed", &SawBlade::spinSpeed);
}  // namespace
