#include "game/gameplay/SpikeFloor.h"

#include <glm/glm.hpp>

#include "engine/assets/Registry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/gameplay/Body.h"
#include "game/manager/GameManager.h"

void SpikeFloor::Start() {
    for (lf::Collider* c : GetComponentsInChildren<lf::Collider>())
        if (&c->gameObject() != &gameObject() && !c->GetComponent<SpikeTip>())
            c->gameObject().AddComponent<SpikeTip>();
}

void SpikeTip::OnCollisionEnter(const lf::Collision& collision) {
    SpikeFloor* bed = gameObject().GetComponentInParent<SpikeFloor>();
    if (!bed || bed->struck_) return;
    const lf::GameObject* other = collision.gameObject.get();
    if (!other || !other->GetComponent<Body>()) return;
    const GameManager* gm = GameManager::I.get();
    if (glm::length(collision.impulse) <= (gm ? gm->impulse : 40.0f)) return;
    bed->struck_ = true;
    bed->PlaySound();
}

namespace {
const auto kReg = lf::Register<SpikeFloor>("SpikeFloor").Base<Hazard>();
const auto kTipReg = lf::Register<SpikeTip>("SpikeTip");
}  // namespace
