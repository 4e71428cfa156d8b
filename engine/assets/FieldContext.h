#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/ContentError.h"

namespace lf {

class Object;
class GameObject;
class Component;
struct TypeInfo;

using Json = nlohmann::json;

/// State while serialized fields are read from a content file: where we are (file and JSON
/// path, for errors) and the root that reference paths start from.
class ReadContext {
public:
    ReadContext(std::string file, std::vector<GameObject*> roots, bool rootsAreScene);

    const std::string& file() const { return file_; }
    /// JSON pointer of the value being read.
    std::string path() const;
    /// Enters a key or an index of the JSON tree (for error paths).
    void Push(const std::string& key) { segments_.push_back(key); }
    void Push(size_t index) { segments_.push_back(std::to_string(index)); }
    void Pop() { segments_.pop_back(); }
    /// Replaces the current path (the reader queues field jobs with their paths).
    void SetPath(std::vector<std::string> segments) { segments_ = std::move(segments); }

    /// Throws a ContentError at the current path.
    [[noreturn]] void Fail(const std::string& message) const;

    /// The object at `path` from the file's root ("" or "." is the root; in a scene file the
    /// first segment names a root object). nullptr when nothing is there.
    GameObject* ResolvePath(const std::string& path) const;
    /// Resolves the object a reference value names: a path string, {"path": p,
    /// "component": "Type"} or {"prefab": "Resource/Path"} (the prefab's root). The component
    /// name, if any, goes to `componentName`. Throws on dangling references.
    GameObject* ResolveTarget(const Json& value, std::string& componentName);

private:
    std::string file_;
    std::vector<std::string> segments_;
    std::vector<GameObject*> roots_;
    bool scene_;
};

/// RAII helper for ReadContext::Push/Pop.
class PathScope {
public:
    PathScope(ReadContext& c, const std::string& key) : c_(c) { c_.Push(key); }
    PathScope(ReadContext& c, size_t index) : c_(c) { c_.Push(index); }
    ~PathScope() { c_.Pop(); }

private:
    ReadContext& c_;
};

/// Maps every object of a cloned tree to its copy, so references inside the tree point into
/// the copy while references outside stay as they were.
class CloneContext {
public:
    void Map(const Object* source, Object* copy) { map_[source] = copy; }
    /// The copy of `source` when it lies inside the cloned tree, else `source` itself.
    Object* Remap(Object* source) const {
        auto it = map_.find(source);
        return it == map_.end() ? source : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace lf
