#pragma once

#include "engine/assets/FieldContext.h"

namespace lf {

class GameObject;
class ObjectStore;
class Transform;

/// Deep copies of object trees: every object, its transform values and every registered
/// component with all of its serialized fields. References into the copied tree are remapped
/// to the copies; references outside it are kept.
class Cloner {
public:
    /// Copies `source` and its descendants into `store` (under `parent`, which must belong to the
    /// store, or as a root) and returns the copy of `source`. The copy keeps the source's name.
    static GameObject& Clone(const GameObject& source, ObjectStore& store, Transform* parent = nullptr);
    /// The same for several trees at once, so references between them are remapped too.
    static std::vector<GameObject*> CloneAll(const std::vector<GameObject*>& sources, ObjectStore& store);
};

}  // namespace lf
