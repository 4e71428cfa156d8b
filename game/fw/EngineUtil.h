#pragma once

namespace lf {
class Transform;
}

/// Scene-tree helpers.
class EngineUtil {
public:
    /// Schedules the destruction of every child of `target` (at the end of the frame); until
    /// then the children are still present and keep their indices.
    static void RemoveAllChildren(lf::Transform& target);
    /// Puts `root` and every object below it on `layer`.
    static void SetLayerRecursively(lf::Transform& root, int layer);
};
