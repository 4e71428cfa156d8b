#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {
class GameObject;
class Transform;
}  // namespace lf

/// An editing aid for level building: finds objects by name prefix below a root and puts a
/// copy of `replaceModel` beside each, with the found object's local position, rotation and
/// scale. Nothing in the game runs it.
class _20Tool : public lf::Component {
public:
    /// The template placed beside every found object.
    lf::Ref<lf::GameObject> replaceModel;

    /// The tool's menu entry; it has no action.
    void Build();

private:
    friend struct _20ToolAccess;  // tests drive the private passes

    /// Walks the descendants of `root` depth first, parent before children (root itself not
    /// tested), and runs `action` on each whose object's name begins with `name`. Children
    /// added by `action` are not visited.
    void FindChild(lf::Transform& root, const std::string& name, std::function<void(lf::Transform&)> action);
    /// Instantiates `replaceModel` under the parent of `t` with `t`'s local position, rotation
    /// and scale; `t` stays.
    void ReplaceModel(lf::Transform& t);
};
