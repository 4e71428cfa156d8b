#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/FieldContext.h"

namespace lf {

class Component;
class GameObject;

/// One serialized field: how to read it from content, copy it into a clone, and show it.
/// `object` is the Component* (component fields) or the struct's address (struct fields).
struct FieldInfo {
    std::string name;
    std::function<void(void* object, const Json& value, ReadContext& ctx)> read;
    std::function<void(const void* source, void* destination, const CloneContext& ctx)> copy;
    std::function<Json(const void* object)> write;
};

/// A named method reachable from content (button click bindings) or, when `receiver` is set,
/// from native messages. Methods take no argument or one string.
struct MethodInfo {
    std::string name;
    bool takesString = false;
    bool receiver = false;
    std::function<void(Component& target, const std::string& argument)> invoke;
};

/// The registration of a component type: name, factory, fields, methods, execution order.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::type_index base = typeid(void);
    mutable int executionOrder = 0;  ///< inherited from the base unless set
    bool hasExecutionOrder = false;
    /// Adds a new component of this type (defaults only) to `object`; empty for abstract bases.
    std::function<Component&(GameObject& object)> add;
    /// True when `c` is this type or derives from it.
    std::function<bool(const Component& c)> isInstance;
    std::vector<FieldInfo> ownFields;
    std::vector<MethodInfo> ownMethods;

    /// Own fields after those of the registered bases (base first).
    const std::vector<FieldInfo>& fields() const;
    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;

    mutable std::vector<FieldInfo> allFields_;
    mutable std::vector<MethodInfo> allMethods_;
    mutable bool resolved_ = false;
};

/// A registered plain record type used inside fields (a skin entry, a level-script entry).
struct StructInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<FieldInfo> fields;
};

/// A registered enumeration: its members by name.
struct EnumInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<std::pair<std::string, int>> members;
};

/// Every component, struct and enum type the content may name. Each type registers once
/// (a static registration object in its .cpp) and gets loading, cloning and inspection from it.
class Registry {
public:
    static Registry& Get();

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const StructInfo* FindStruct(std::type_index type) const;
    const EnumInfo* FindEnum(std::type_index type) const;

    TypeInfo& AddType(std::string name, std::type_index type);
    StructInfo& AddStruct(std::string name, std::type_index type);
    EnumInfo& AddEnum(std::string name, std::type_index type);

    /// Reads one field of a component from content (used for overrides and command-line tweaks).
    static void SetField(Component& c, std::string_view field, const Json& value, ReadContext& ctx);
    /// The component's registered fields as JSON (inspection).
    static Json Inspect(const Component& c);
    /// Calls a registered method by name; false when the type has no such method or it is not
    /// allowed (`messagesOnly` requires a message receiver).
    static bool Invoke(Component& c, std::string_view method, const std::string& argument, bool messagesOnly);

private:
    std::deque<TypeInfo> types_;
    std::deque<StructInfo> structs_;
    std::deque<EnumInfo> enums_;
    std::map<std::string, TypeInfo*, std::less<>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
    std::map<std::type_index, StructInfo*> structByType_;
    std::map<std::type_index, EnumInfo*> enumByType_;
};

}  // namespace lf

#include "engine/assets/Codec.h"

namespace lf {

namespace detail {
// Component fields receive the Component* (as void*), struct fields the struct's address.
template <class Owner, class V, bool IsComponent, class Get, class Set>
FieldInfo MakeField(std::string name, Get get, Set set) {
    FieldInfo f;
    f.name = name;
    auto self = [](void* p) -> Owner* {
        if constexpr (IsComponent)
            return static_cast<Owner*>(static_cast<Component*>(p));
        else
            return static_cast<Owner*>(p);
    };
    auto cself = [](const void* p) -> const Owner* {
        if constexpr (IsComponent)
            return static_cast<const Owner*>(static_cast<const Component*>(p));
        else
            return static_cast<const Owner*>(p);
    };
    f.read = [=](void* obj, const Json& j, ReadContext& ctx) {
        V value = get(*self(obj));
        Codec<V>::Read(value, j, ctx);
        set(*self(obj), std::move(value));
    };
    f.copy = [=](const void* src, void* dst, const CloneContext& ctx) {
        V value = get(*cself(src));
        V out = value;
        Codec<V>::Copy(value, out, ctx);
        set(*self(dst), std::move(out));
    };
    f.write = [=](const void* obj) { return Codec<V>::Write(get(*cself(obj))); };
    return f;
}
}  // namespace detail

/// Builder returned by Register<T>(name): declares fields, methods and execution order.
template <class T>
class ComponentRegistration {
public:
    explicit ComponentRegistration(std::string name)
        : info_(&Registry::Get().AddType(std::move(name), typeid(T))) {
        // Abstract bases are registered for their fields and for references by type name, but
        // content cannot add them: `add` stays empty.
        if constexpr (!std::is_abstract_v<T>)
            info_->add = [](GameObject& go) -> Component& { return go.AddComponent<T>(); };
        info_->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    }
    /// A serialized field backed by a data member.
    template <class M>
    ComponentRegistration& Field(std::string name, M T::*member) {
        info_->ownFields.push_back(detail::MakeField<T, M, true>(
            std::move(name), [member](const T& t) -> M { return t.*member; },
            [member](T& t, M v) { t.*member = std::move(v); }));
        return *this;
    }
    /// A serialized field backed by an accessor pair (`V name() const; void name(V)`).
    template <class V, class G, class S>
    ComponentRegistration& Property(std::string name, G getter, S setter) {
        info_->ownFields.push_back(detail::MakeField<T, V, true>(
            std::move(name), [getter](const T& t) -> V { return (t.*getter)(); },
            [setter](T& t, V v) { (t.*setter)(std::move(v)); }));
        return *this;
    }
    /// The same for an accessor pair sharing one name (`V x() const; void x(V)`), possibly
    /// declared in a base class: the form above cannot pick a member out of an overload set.
    template <class V, class B1, class B2, class R, class A>
    ComponentRegistration& Property(std::string name, R (B1::*getter)() const, void (B2::*setter)(A)) {
        static_assert(std::is_base_of_v<B1, T> && std::is_base_of_v<B2, T>, "accessors of another type");
        info_->ownFields.push_back(detail::MakeField<T, V, true>(
            std::move(name), [getter](const T& t) -> V { return (t.*getter)(); },
            [setter](T& t, V v) { (t.*setter)(std::move(v)); }));
        return *this;
    }
    /// Limits the field declared last: content giving a number (or an array element) outside
    /// `min`..`max` is an error naming the file and path, not a value clamped in silence.
    ComponentRegistration& Range(double min, double max) {
        FieldInfo& f = info_->ownFields.back();
        f.read = [read = std::move(f.read), min, max](void* obj, const Json& j, ReadContext& ctx) {
            detail::CheckRange(j, min, max, ctx);
            read(obj, j, ctx);
        };
        return *this;
    }
    /// Inherits the fields and methods of a registered base type (listed before own ones).
    template <class B>
    ComponentRegistration& Base() {
        info_->base = typeid(B);
        return *this;
    }
    /// Lower runs earlier in every handler pass (default 0).
    ComponentRegistration& ExecutionOrder(int order) {
        info_->executionOrder = order;
        info_->hasExecutionOrder = true;
        return *this;
    }
    /// A method that content may bind to (button clicks).
    ComponentRegistration& Method(std::string name, void (T::*fn)()) {
        info_->ownMethods.push_back(MethodInfo{
            name, false, false, [fn](Component& c, const std::string&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    ComponentRegistration& Method(std::string name, void (T::*fn)(const std::string&)) {
        info_->ownMethods.push_back(MethodInfo{
            name, true, false, [fn](Component& c, const std::string& a) { (static_cast<T&>(c).*fn)(a); }});
        return *this;
    }
    /// A method that messages from the native side may reach (one string argument).
    ComponentRegistration& Message(std::string name, void (T::*fn)(const std::string&)) {
        info_->ownMethods.push_back(MethodInfo{
            name, true, true, [fn](Component& c, const std::string& a) { (static_cast<T&>(c).*fn)(a); }});
        return *this;
    }

private:
    TypeInfo* info_;
};

/// Registers a component type: `static const auto reg = Register<Foo>("Foo").Field(...);`
template <class T>
ComponentRegistration<T> Register(std::string name) {
    return ComponentRegistration<T>(std::move(name));
}

/// Builder for plain record types used inside fields.
template <class T>
class StructRegistration {
public:
    explicit StructRegistration(std::string name)
        : info_(&Registry::Get().AddStruct(std::move(name), typeid(T))) {}
    template <class M>
    StructRegistration& Field(std::string name, M T::*member) {
        info_->fields.push_back(detail::MakeField<T, M, false>(
            std::move(name), [member](const T& t) -> M { return t.*member; },
            [member](T& t, M v) { t.*member = std::move(v); }));
        return *this;
    }

private:
    StructInfo* info_;
};

template <class T>
StructRegistration<T> RegisterStruct(std::string name) {
    return StructRegistration<T>(std::move(name));
}

/// Registers an enumeration with its member names: RegisterEnum<GameInfor>("GameInfor",
/// {{"GC_HD", 0}, {"GC_PIXEL", 1}}). Content may write the name or the value.
template <class E>
bool RegisterEnum(std::string name, std::vector<std::pair<std::string, int>> members) {
    auto& e = Registry::Get().AddEnum(std::move(name), typeid(E));
    e.members = std::move(members);
    return true;
}

}  // namespace lf
