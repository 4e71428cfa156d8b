/*
 * Pushes bodies from trigger callbacks: OnTriggerStay adds a force along the fan's own up
 * direction, so turning the fan turns the stream with it.
 */
#include "game/gameplay/Fan.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void Fan::OnTriggerStay(lf::Collider& other) {
    // Only a body on the collider's own object is pushed.
    lf::Rigidbody* body = other.gameObject().GetComponent<lf::Rigidbody>();
    if (!body) return;
    body->AddForce(fanForce * transform().up(), lf::ForceMode::Force);
}

namespace {
const auto kReg = lf::Register<Fan>("Fan").Field("fanForce", &Fan::fanForce);
}
