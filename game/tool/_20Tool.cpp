#include "game/tool/_20Tool.h"

#include <vector>

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

void _20Tool::Build() {}

void _20Tool::FindChild(lf::Transform& root, const std::string& name,
                        std::function<void(lf::Transform&)> action) {
    // A copy of the child list: the action may add siblings (a replacement goes under the
    // found object's parent), and those are neither visited nor allowed to move the walk.
    const std::vector<lf::Transform*> children = root.children();
    for (lf::Transform* child : children) {
        if (child->gameObject().name().starts_with(name)) action(*child);
        FindChild(*child, name, action);
    }
}

void _20Tool::ReplaceModel(lf::Transform& t) {
    if (!replaceModel) {
        lf::Log::Warning(fmt::format("_20Tool on '{}': no replaceModel; '{}' is not replaced", name(),
                                     t.gameObject().name()));
        return;
    }
    lf::GameObject& copy = lf::Instantiate(*replaceModel, t.parent());
    copy.transform().localPosition(t.localPosition());
    copy.transform().localRotation(t.localRotation());
    copy.transform().localScale(t.localScale());
}

namespace {
const auto kReg = lf::Register<_20Tool>("_20Tool").Field("replaceModel", &_20Tool::replaceModel);
}  // namespace
