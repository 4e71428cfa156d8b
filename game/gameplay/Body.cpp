/*
 * Turns physics contacts on a body part into injuries. Awake links the part to its Human;
 * OnCollisionEnter filters out early, wall and same-character contacts, then compares the impulse
 * with the GameManager's threshold. Above it, a character whose `status` is set has this part's
 * joint cut and Human::Death called. Softer contacts, and those after `status` is cleared, go to
 * ImpactFeedback without the injury steps.
 */
#include "game/gameplay/Body.h"

#include <glm/glm.hpp>

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/time/Time.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/ImpactFeedback.h"
#include "game/manager/GameManager.h"

void Body::Awake() {
    human = lf::Ref<Human>(GetComponentInParent<Human>());
}

void Body::Cut() {
    auto* j = GetComponent<lf::ConfigurableJoint>();
    if (!j) return;
    const auto free = lf::ConfigurableJointMotion::Free;
    j->xMotion(free);
    j->yMotion(free);
    j->zMotion(free);
    j->angularXMotion(free);
    j->angularYMotion(free);
    j->angularZMotion(free);
}

void Body::OnCollisionEnter(const lf::Collision& collision) {
    GameManager* gm = GameManager::I.get();
    if (!gm || !human) return;
    // Any contact in the first second after the level started loading is ignored.
    if (lf::Time::time() - gm->lvStartTime < 1.0f) return;
    lf::Collider* other = collision.collider.get();
    if (!other) return;
    const lf::GameObject& otherOwn = other->gameObject();
    // Searching from position 0 tests only the start of the name: "Wall" and "Wall (3)" match,
    // "BigWall" does not.
    if (otherOwn.name().rfind("Wall", 0) == 0) return;  // walls never hurt
    // Without this check a limb striking its own torso could count as a fatal hit.
    if (Body* otherBody = otherOwn.GetComponentInParent<Body>(true); otherBody && otherBody->human == human)
        return;
    const float impulse = glm::length(collision.impulse);
    ImpactFeedback* feedback = ImpactFeedback::I.get();
    if (human->status) {
        // An impulse exactly at the threshold still counts as soft.
        if (impulse <= gm->impulse) {
            if (feedback) feedback->Hit(*this, collision, impulse, false);
            return;
        }
        Cut();
        // Set before Death() so that the flag is already in place when it runs.
        if (collision.gameObject && collision.gameObject->CompareTag("Socket")) human->isElectricShock = true;
        // A protected character survives the hit: it gets the feedback of a soft one.
        if (feedback) feedback->Hit(*this, collision, impulse, !human->isProtect && !human->preview);
        human->Death();
        return;
    }
    if (feedback) feedback->Hit(*this, collision, impulse, false);
    if (otherOwn.name() == "Stage_Ground") gm->VibrateShort();
}

namespace {
const auto kReg = lf::Register<Body>("Body").Field("human", &Body::human);
}
