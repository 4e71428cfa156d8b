/*
 * Walks a transform's children to destroy them or to set a layer on the whole subtree.
 */
#include "game/fw/EngineUtil.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void EngineUtil::RemoveAllChildren(lf::Transform& target) {
    int count = target.childCount();
    if (count == 0) return;
    // Counting up relies on the deferred destruction: with three children, indices 0, 1 and 2 stay
    // valid throughout.
    for (int i = 0; i < count; ++i) lf::Object::Destroy(&target.GetChild(i)->gameObject());
}

void EngineUtil::SetLayerRecursively(lf::Transform& root, int layer) {
    root.gameObject().layer(layer);
    for (lf::Transform* c : root.children()) SetLayerRecursively(*c, layer);
}
