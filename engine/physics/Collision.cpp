/*
 * Looks up the other object's transform through a reference that may have expired.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace lf {

Transform* Collision::transform() const {
    GameObject* go = gameObject.get();
    return go ? &go->transform() : nullptr;
}

}  // namespace lf
