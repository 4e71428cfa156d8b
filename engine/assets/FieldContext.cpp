/*
 * Turns references in content JSON into live objects, and failures into ContentErrors that carry
 * the file and the current path. That path is joined on demand from segments_, so the scopes
 * opened by readers must follow the nesting being read. Lookup depends on scene_: scene paths
 * begin with the name of a root, while other paths start below the first root.
 */
#include "engine/assets/FieldContext.h"
#include "engine/assets/JsonLimits.h"

#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace lf {

ReadContext::ReadContext(std::string file, std::vector<GameObject*> roots, bool rootsAreScene)
    : file_(std::move(file)), roots_(std::move(roots)), scene_(rootsAreScene) {}

std::string ReadContext::path() const {
    std::string p;
    for (auto& s : segments_) {
        p += '/';
        p += s;
    }
    return p;
}

void ReadContext::Fail(const std::string& message) const {
    throw ContentError(file_, path(), message);
}

GameObject* ReadContext::ResolvePath(const std::string& path) const {
    if (roots_.empty()) return nullptr;
    // Here the root's own name is not part of the path, and an empty path or "." means the root
    // itself.
    if (!scene_) {
        if (path.empty() || path == ".") return roots_.front();
        Transform* t = roots_.front()->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    // For "UI/Panel/Icon" the root must be named UI, and "Panel/Icon" is looked up below it. When
    // roots share a name, a failed lookup moves on to the next one; a path without a slash takes
    // the first match.
    for (GameObject* r : roots_) {
        if (r->name() != first) continue;
        if (slash == std::string::npos) return r;
        if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

GameObject* ReadContext::ResolveTarget(const Json& value, std::string& componentName) {
    std::string path;
    GameObject* target = nullptr;
    componentName.clear();
    if (value.is_string()) {
        path = value.get<std::string>();
    } else if (value.is_object()) {
        for (auto& [k, v] : value.items()) {
            if (k == "path" && v.is_string())
                path = v.get<std::string>();
            else if (k == "component" && v.is_string())
                componentName = v.get<std::string>();
            else if (k == "prefab" && v.is_string()) {
                // Makes a missing prefab point at the prefab key rather than at the whole
                // reference.
                PathScope scope(*this, "prefab");
                target = Resources::LoadPrefab(v.get<std::string>());
                if (!target) Fail("missing prefab " + QuoteForMessage(v.get<std::string>()));
            } else {
                Fail("unknown key " + QuoteForMessage(k) + " in a reference (use path, component or prefab)");
            }
        }
    } else {
        Fail("expected a reference (a path string or an object), found " + detail::JsonTypeName(value));
    }
    // A prefab wins over a path given beside it. An object with only a component name leaves the
    // path empty, which outside a scene means the root.
    if (!target) {
        target = ResolvePath(path);
        if (!target) Fail("dangling reference " + QuoteForMessage(path));
    }
    return target;
}

}  // namespace lf
