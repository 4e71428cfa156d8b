/*
 * Keeps location records keyed by object address and carries them from a template's tree to its
 * clone by walking both trees in step. Lookups return pointers into the map's own entries, so
 * callers must not keep them past the map's life.
 */
#include "engine/assets/SourceMap.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace lf {

void SourceMap::Set(const Object* object, SourceLocation location) {
    entries_[object].where = std::move(location);
}

// Creates the entry if there is none, with an empty `where` until Set fills it.
void SourceMap::SetField(const Object* object, const std::string& key, SourceLocation location) {
    entries_[object].fields[key] = std::move(location);
}

const SourceLocation* SourceMap::Find(const Object* object) const {
    auto it = entries_.find(object);
    return it == entries_.end() ? nullptr : &it->second.where;
}

const SourceLocation* SourceMap::FindField(const Object* object, const std::string& key) const {
    auto it = entries_.find(object);
    if (it == entries_.end()) return nullptr;
    auto f = it->second.fields.find(key);
    return f == it->second.fields.end() ? nullptr : &f->second;
}

// Replaces the copy's whole entry, fields included; a source without an entry changes nothing.
void SourceMap::Copy(const SourceMap& from, const Object* source, const Object* copy) {
    auto it = from.entries_.find(source);
    if (it != from.entries_.end()) entries_[copy] = it->second;
}

// Pairs components and children by index, so order must match; with 3 children against 2, the
// third is skipped.
void SourceMap::Inherit(const SourceMap& from, const GameObject& source, const GameObject& copy) {
    Copy(from, &source, &copy);
    const auto& sc = source.components();
    const auto& cc = copy.components();
    for (size_t i = 0; i < sc.size() && i < cc.size(); ++i) Copy(from, sc[i].get(), cc[i].get());
    const auto& sk = source.transform().children();
    const auto& ck = copy.transform().children();
    for (size_t i = 0; i < sk.size() && i < ck.size(); ++i)
        Inherit(from, sk[i]->gameObject(), ck[i]->gameObject());
}

}  // namespace lf
