#pragma once

#include <string>
#include <unordered_map>

namespace lf {

class GameObject;
class Object;

/// A place in a content file: the file (relative to the content folder when possible) and the
/// JSON pointer of a value inside it ("" for the whole file).
struct SourceLocation {
    std::string file;
    std::string path;
};

/// Where each object, component and field of a loaded template was written, so tools can name
/// the file and JSON path of what they find at fault. Objects that come from a nested prefab
/// instance keep the nested file's locations unless this file overrides them.
class SourceMap {
public:
    /// Records where an object or a component is written.
    void Set(const Object* object, SourceLocation location);
    /// Records where `key` (a serialized field of a component, or "name", "layer", "tag",
    /// "active", "transform" of an object) was last given a value.
    void SetField(const Object* object, const std::string& key, SourceLocation location);
    /// Where the object or component is written; nullptr when it is not in this map.
    const SourceLocation* Find(const Object* object) const;
    /// Where the field was last given a value; nullptr when no file of the template sets it
    /// (it keeps its default).
    const SourceLocation* FindField(const Object* object, const std::string& key) const;
    /// Copies the locations of `source`'s tree (objects, components, fields) from `from` onto
    /// the matching objects of `copy`, a clone of it with the same children and components.
    void Inherit(const SourceMap& from, const GameObject& source, const GameObject& copy);

private:
    struct Entry {
        SourceLocation where;
        std::unordered_map<std::string, SourceLocation> fields;
    };
    void Copy(const SourceMap& from, const Object* source, const Object* copy);
    std::unordered_map<const Object*, Entry> entries_;
};

}  // namespace lf
