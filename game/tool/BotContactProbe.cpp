/*
 * Appends contact starts of a body part to `hits`, oldest first, each stamped with its frame
 * number.
 */
#include "game/tool/BotContactProbe.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/time/Time.h"

void BotContactProbe::OnCollisionEnter(const lf::Collision& collision) {
    const lf::Collider* other = collision.collider.get();
    if (!other) return;
    // Old hits go only when a new contact arrives, so a part left untouched keeps its last ones.
    const int frame = lf::Time::frameCount();
    // Keep about a second of contacts.
    std::erase_if(hits, [frame](const Hit& h) { return frame - h.frame > 60; });
    Hit h;
    h.frame = frame;
    h.impulse = glm::length(collision.impulse);
    h.other = other->gameObject().name();
    h.object = lf::Ref<lf::GameObject>(other->gameObject());
    h.socket = collision.gameObject && collision.gameObject->CompareTag("Socket");
    hits.push_back(std::move(h));
}
