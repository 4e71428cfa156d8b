/*
 * Keeps the descriptions of component, struct and enum types and uses them to read, clone and
 * print values by field name. Registration appends to deques, whose elements never move, so the
 * lookup maps and the registration builders can hold plain pointers into them. A component's own
 * fields and methods are merged with its base's on the first lookup, which must therefore come
 * after all registration is done. The helpers in detail do the same work for nested records and
 * enums, found by type index.
 */
#include "engine/assets/Registry.h"
#include "engine/assets/JsonLimits.h"

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace lf {

// A function-local static is built on the first call, so registration objects in other source
// files can use it during static initialization in any order.
Registry& Registry::Get() {
    static Registry r;
    return r;
}

// The duplicate check comes before anything is stored, so a rejected name leaves the registry
// unchanged.
TypeInfo& Registry::AddType(std::string name, std::type_index type) {
    if (byName_.count(name)) throw std::logic_error("component type registered twice: " + name);
    types_.emplace_back();
    TypeInfo& t = types_.back();
    t.name = std::move(name);
    t.type = type;
    byName_[t.name] = &t;
    byType_[type] = &t;
    return t;
}

// Lookup is by type index; the name appears in error messages. Registering a type again makes
// lookups return the newer entry.
StructInfo& Registry::AddStruct(std::string name, std::type_index type) {
    structs_.emplace_back();
    StructInfo& s = structs_.back();
    s.name = std::move(name);
    s.type = type;
    structByType_[type] = &s;
    return s;
}

EnumInfo& Registry::AddEnum(std::string name, std::type_index type) {
    enums_.emplace_back();
    EnumInfo& e = enums_.back();
    e.name = std::move(name);
    e.type = type;
    enumByType_[type] = &e;
    return e;
}

const TypeInfo* Registry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const StructInfo* Registry::FindStruct(std::type_index type) const {
    auto it = structByType_.find(type);
    return it == structByType_.end() ? nullptr : it->second;
}

const EnumInfo* Registry::FindEnum(std::type_index type) const {
    auto it = enumByType_.find(type);
    return it == enumByType_.end() ? nullptr : it->second;
}

// Merges once and caches. Entries added to ownFields or ownMethods after that are not seen. If the
// base is missing, the throw leaves resolved_ false, and the next call starts again from cleared
// lists.
const std::vector<FieldInfo>& TypeInfo::fields() const {
    if (!resolved_) {
        // Bases register from other translation units; resolve them on first use.
        allFields_.clear();
        allMethods_.clear();
        if (base != typeid(void)) {
            const TypeInfo* b = Registry::Get().Find(base);
            if (!b) throw std::logic_error("base type of " + name + " is not registered");
            // This call resolves the base first, and its own bases in turn, so the methods and
            // execution order copied below are already the merged ones.
            allFields_ = b->fields();
            allMethods_ = b->allMethods_;
            // Until fields() has run, a type without its own order still holds the default 0.
            if (!hasExecutionOrder) executionOrder = b->executionOrder;
        }
        for (auto& f : ownFields) {
            auto same =
                std::find_if(allFields_.begin(), allFields_.end(), [&](auto& x) { return x.name == f.name; });
            // A field redeclared by the derived type takes the base field's place instead of
            // appearing twice: base a, b with own b, c gives a, own b, c.
            if (same != allFields_.end())
                *same = f;
            else
                allFields_.push_back(f);
        }
        for (auto& m : ownMethods) {
            auto same = std::find_if(allMethods_.begin(), allMethods_.end(),
                                     [&](auto& x) { return x.name == m.name; });
            if (same != allMethods_.end())
                *same = m;
            else
                allMethods_.push_back(m);
        }
        resolved_ = true;
    }
    return allFields_;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (auto& f : fields())
        if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    // Called for its side effect: it fills allMethods_, which is empty until the type is resolved.
    fields();
    for (auto& m : allMethods_)
        if (m.name == method) return &m;
    return nullptr;
}

// Fail has to leave by exception, since the pointers it guards are dereferenced right after. The
// path scope opens only once the field is known, so an unknown name is reported at the component
// and a bad value at the field.
void Registry::SetField(Component& c, std::string_view field, const Json& value, ReadContext& ctx) {
    const TypeInfo* t = c.typeInfo();
    if (!t) ctx.Fail("component type is not registered");
    const FieldInfo* f = t->FindField(field);
    if (!f) ctx.Fail("unknown field " + QuoteForMessage(std::string(field)) + " of " + t->name);
    PathScope scope(ctx, std::string(field));
    f->read(&c, value, ctx);
}

Json Registry::Inspect(const Component& c) {
    Json out = Json::object();
    const TypeInfo* t = c.typeInfo();
    if (!t) return out;
    out["type"] = t->name;
    out["enabled"] = c.enabled();
    for (auto& f : t->fields()) out[f.name] = f.write(&c);
    return out;
}

// True means the method was found and called, not that it achieved anything. The argument is
// passed in every case; wrappers of methods without a parameter drop it.
bool Registry::Invoke(Component& c, std::string_view method, const std::string& argument, bool messagesOnly) {
    const TypeInfo* t = c.typeInfo();
    if (!t) return false;
    const MethodInfo* m = t->FindMethod(method);
    if (!m || (messagesOnly && !m->receiver)) return false;
    m->invoke(c, argument);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Codec helpers

namespace detail {

// The article is part of the result because callers append it directly to "found ".
std::string JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "a value";
    }
}

// Walks the keys of the JSON, not the registered fields, so a field left out of the content keeps
// the value the object already has, and a misspelled key is an error.
void ReadStruct(std::type_index type, void* object, const Json& j, ReadContext& ctx) {
    const StructInfo* s = Registry::Get().FindStruct(type);
    if (!s) ctx.Fail(std::string("record type is not registered: ") + type.name());
    if (!j.is_object()) ctx.Fail("expected an object for " + s->name + ", found " + JsonTypeName(j));
    for (auto& [key, value] : j.items()) {
        // The init capture is needed because C++17 lambdas cannot capture a structured binding
        // directly.
        auto f =
            std::find_if(s->fields.begin(), s->fields.end(), [&key = key](auto& x) { return x.name == key; });
        if (f == s->fields.end()) ctx.Fail("unknown field " + QuoteForMessage(key) + " of " + s->name);
        PathScope scope(ctx, key);
        f->read(object, value, ctx);
    }
}

// Each field goes through its own copy function, which receives the clone context. For an
// unregistered type the destination is left as it was.
void CopyStruct(std::type_index type, const void* source, void* destination, const CloneContext& ctx) {
    const StructInfo* s = Registry::Get().FindStruct(type);
    if (!s) return;
    for (auto& f : s->fields) f.copy(source, destination, ctx);
}

Json WriteStruct(std::type_index type, const void* object) {
    Json out = Json::object();
    const StructInfo* s = Registry::Get().FindStruct(type);
    if (!s) return out;
    for (auto& f : s->fields) out[f.name] = f.write(object);
    return out;
}

// Accepts an exact, case-sensitive member name or an integer. With GC_HD = 0 and GC_PIXEL = 1,
// both "GC_PIXEL" and 1 give 1, while 2 fails, and so does 1.0 because it is stored as a float.
int ReadEnum(std::type_index type, const Json& j, ReadContext& ctx) {
    const EnumInfo* e = Registry::Get().FindEnum(type);
    if (!e) ctx.Fail(std::string("enumeration is not registered: ") + type.name());
    if (j.is_string()) {
        for (auto& [n, v] : e->members)
            if (n == j.get<std::string>()) return v;
        ctx.Fail("unknown " + e->name + " member " + QuoteForMessage(j.get<std::string>()));
    }
    if (j.is_number_integer()) {
        // Compared as long long so that a value too large for int, such as 4294967297, is rejected
        // rather than wrapping round to 1.
        long long v = j.get<long long>();
        for (auto& [n, val] : e->members)
            if (val == v) return val;
        ctx.Fail("no " + e->name + " member has the value " + std::to_string(v));
    }
    ctx.Fail("expected a " + e->name + " name, found " + JsonTypeName(j));
}

// When several members share a value, the first one listed is written. A value without a member,
// or of an unregistered enum, is written as a number, so nothing is lost.
Json WriteEnum(std::type_index type, int value) {
    const EnumInfo* e = Registry::Get().FindEnum(type);
    if (e)
        for (auto& [n, v] : e->members)
            if (v == value) return n;
    return value;
}

bool IsRegisteredStruct(std::type_index type) {
    return Registry::Get().FindStruct(type) != nullptr;
}

// An empty name accepts any component. A base type's name accepts derived components too, because
// isInstance uses dynamic_cast.
bool MatchesComponentName(const std::string& name, const Component& c, ReadContext& ctx) {
    if (name.empty()) return true;
    const TypeInfo* t = Registry::Get().Find(name);
    if (!t) ctx.Fail("unknown component type " + QuoteForMessage(name));
    return t->isInstance(c);
}

}  // namespace detail

}  // namespace lf
