/*
 * Finds a descendant by recursive pre-order search; the first match ends it, so later duplicates
 * are never reached.
 */
#include "engine/rig/Bones.h"

#include "engine/core/Transform.h"

namespace lf {

Transform* FindBone(const Transform& root, std::string_view name) {
    for (Transform* child : root.children()) {
        if (child->gameObject().name() == name) return child;
        if (Transform* found = FindBone(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace lf
