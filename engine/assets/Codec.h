/*
 * Every Codec specialisation offers the same static Read, Copy and Write, so generic code picks
 * the right one by field type at compile time. Simple values are handled in place, while enums and
 * registered structs go through functions keyed by type_index. Vectors and structs pass the
 * context down, so a reference nested in a list of records is still resolved on reading and
 * remapped on copying. Readers throw through ReadContext::Fail when a value does not fit.
 */
#pragma once

// Field codecs: how each field type is read from content JSON, copied into a clone and written
// for inspection. Included by Registry.h; not meant to be included on its own.

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/FieldContext.h"
#include "engine/assets/JsonLimits.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace lf {

// Has no definition, so a field type that matches no specialisation below, such as a raw pointer,
// fails to compile. Enable is the slot for the enable_if conditions.
template <class V, class Enable = void>
struct Codec;

namespace detail {
std::string JsonTypeName(const Json& j);
/// A JSON number as a float; fails for anything else and for numbers a float cannot hold
/// (1e39 would become infinity).
float ReadFloat(const Json& j, ReadContext& ctx);
/// Fails unless `j` is a number, or an array of numbers, each from `min` to `max`.
void CheckRange(const Json& j, double min, double max, ReadContext& ctx);
/// Loads an asset of `type` for a field; throws a ContentError (missing asset) at ctx's path.
std::shared_ptr<Asset> LoadAssetForField(std::type_index type, const std::string& path, ReadContext& ctx);
// The struct and enum functions take the type as a run-time key, which keeps the registry out of
// these templates. A void pointer passed here must address an object of exactly that type.
void ReadStruct(std::type_index type, void* object, const Json& j, ReadContext& ctx);
void CopyStruct(std::type_index type, const void* source, void* destination, const CloneContext& ctx);
Json WriteStruct(std::type_index type, const void* object);
int ReadEnum(std::type_index type, const Json& j, ReadContext& ctx);
Json WriteEnum(std::type_index type, int value);
bool IsRegisteredStruct(std::type_index type);
/// True when no component name was given or `c` is of the named registered type; throws for
/// unknown names.
bool MatchesComponentName(const std::string& name, const Component& c, ReadContext& ctx);
// The Is traits keep the struct codec at the end from claiming types that have a codec of their
// own.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsSharedAsset : std::false_type {};
template <class T>
struct IsSharedAsset<std::shared_ptr<T>> : std::bool_constant<std::is_base_of_v<Asset, T>> {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
}  // namespace detail

template <>
struct Codec<bool> {
    static void Read(bool& out, const Json& j, ReadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail("expected true or false, found " + detail::JsonTypeName(j));
        out = j.get<bool>();
    }
    static void Copy(const bool& s, bool& d, const CloneContext&) { d = s; }
    static Json Write(const bool& v) { return v; }
};

template <class I>
struct Codec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static void Read(I& out, const Json& j, ReadContext& ctx) {
        // A number written with a fraction, such as 3.0, counts as floating point in the JSON
        // library and is refused even though it is whole.
        if (!j.is_number_integer()) ctx.Fail("expected an integer, found " + detail::JsonTypeName(j));
        // Unsigned values have their own branch because those above the long long maximum would
        // not fit the signed one. For an 8-bit unsigned field 255 passes and 256 fails.
        if (j.is_number_unsigned()) {
            auto v = j.get<unsigned long long>();
            if (v > static_cast<unsigned long long>(std::numeric_limits<I>::max()))
                ctx.Fail("integer out of range");
            out = static_cast<I>(v);
        } else {
            auto v = j.get<long long>();
            // The lower bound also rejects negatives for unsigned fields: -1 is below their
            // minimum of 0. The upper bound is compared as unsigned because the maximum of a
            // 64-bit unsigned type does not fit long long, and v > 0 is tested first because
            // casting a negative would give a huge number.
            if (v < static_cast<long long>(std::numeric_limits<I>::min()) ||
                (v > 0 && static_cast<unsigned long long>(v) >
                              static_cast<unsigned long long>(std::numeric_limits<I>::max())))
                ctx.Fail("integer out of range");
            out = static_cast<I>(v);
        }
    }
    static void Copy(const I& s, I& d, const CloneContext&) { d = s; }
    static Json Write(const I& v) { return v; }
};

template <class F>
struct Codec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static void Read(F& out, const Json& j, ReadContext& ctx) {
        // Only float needs the range check, since the JSON library holds such numbers as double.
        if constexpr (std::is_same_v<F, float>)
            out = detail::ReadFloat(j, ctx);
        else if (!j.is_number())
            ctx.Fail("expected a number, found " + detail::JsonTypeName(j));
        else
            out = j.get<F>();
    }
    static void Copy(const F& s, F& d, const CloneContext&) { d = s; }
    static Json Write(const F& v) { return v; }
};

template <>
struct Codec<std::string> {
    static void Read(std::string& out, const Json& j, ReadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected a string, found " + detail::JsonTypeName(j));
        out = j.get<std::string>();
    }
    static void Copy(const std::string& s, std::string& d, const CloneContext&) { d = s; }
    static Json Write(const std::string& v) { return v; }
};

template <int N>
struct VecCodec {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(V& out, const Json& j, ReadContext& ctx) {
        if (!j.is_array() || j.size() != size_t(N))
            ctx.Fail("expected an array of " + std::to_string(N) + " numbers, found " +
                     detail::JsonTypeName(j));
        for (int i = 0; i < N; ++i) {
            if (!j[size_t(i)].is_number()) ctx.Fail("expected numbers in the array");
            PathScope scope(ctx, size_t(i));
            // Elements go straight into out, so a failure at a later index leaves the earlier ones
            // changed.
            out[i] = detail::ReadFloat(j[size_t(i)], ctx);
        }
    }
    static void Copy(const V& s, V& d, const CloneContext&) { d = s; }
    static Json Write(const V& v) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
};
template <>
struct Codec<glm::vec2> : VecCodec<2> {};
template <>
struct Codec<glm::vec3> : VecCodec<3> {};
template <>
struct Codec<glm::vec4> : VecCodec<4> {};

/// Quaternions are written [x, y, z, w] (normalised; a zero quaternion is an error), or
/// {"euler": [x, y, z]} in degrees.
template <>
struct Codec<glm::quat> {
    static void Read(glm::quat& out, const Json& j, ReadContext& ctx);
    static void Copy(const glm::quat& s, glm::quat& d, const CloneContext&) { d = s; }
    static Json Write(const glm::quat& q) { return Json::array({q.x, q.y, q.z, q.w}); }
};

template <>
struct Codec<Color> {
    static void Read(Color& out, const Json& j, ReadContext& ctx);
    static void Copy(const Color& s, Color& d, const CloneContext&) { d = s; }
    static Json Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(E& out, const Json& j, ReadContext& ctx) {
        out = static_cast<E>(detail::ReadEnum(typeid(E), j, ctx));
    }
    static void Copy(const E& s, E& d, const CloneContext&) { d = s; }
    static Json Write(const E& v) { return detail::WriteEnum(typeid(E), static_cast<int>(v)); }
};

/// References: a path from the file's root, {"path": p, "component": "Type"}, {"prefab": path}
/// or null.
template <class T>
struct Codec<Ref<T>> {
    static void Read(Ref<T>& out, const Json& j, ReadContext& ctx) {
        if (j.is_null()) {
            out = Ref<T>();
            return;
        }
        std::string componentName;
        GameObject* go = ctx.ResolveTarget(j, componentName);
        // Fields of these two types take the object itself, and a component name given in the JSON
        // is not looked at.
        if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
            out = Ref<T>(go);
        } else {
            // The first component that both casts to T and matches the requested name wins.
            // Without a name the component order decides, so a field of a base type takes the
            // first derived component on the object.
            for (auto& c : go->components())
                if (T* t = dynamic_cast<T*>(c.get());
                    t && detail::MatchesComponentName(componentName, *c, ctx)) {
                    out = Ref<T>(t);
                    return;
                }
            ctx.Fail(QuoteForMessage(go->name()) + " has no " +
                     (componentName.empty() ? std::string("component of the field's type") : componentName));
        }
    }
    static void Copy(const Ref<T>& s, Ref<T>& d, const CloneContext& ctx) {
        T* src = s.get();
        // The remapped object is cast back to T; an empty source reference or a failed cast gives
        // an empty reference.
        d = src ? Ref<T>(dynamic_cast<T*>(ctx.Remap(src))) : Ref<T>();
    }
    static Json Write(const Ref<T>& r) {
        T* t = r.get();
        // Gives just the name, not a path, so objects with equal names look the same in the
        // output.
        return t ? Json(t->name()) : Json(nullptr);
    }
};

/// Asset references: the resource path without extension, or null.
template <class A>
struct Codec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static void Read(std::shared_ptr<A>& out, const Json& j, ReadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string()) ctx.Fail("expected a resource path, found " + detail::JsonTypeName(j));
        out = std::dynamic_pointer_cast<A>(detail::LoadAssetForField(typeid(A), j.get<std::string>(), ctx));
    }
    // The clone shares the asset with its source; only the pointer is copied.
    static void Copy(const std::shared_ptr<A>& s, std::shared_ptr<A>& d, const CloneContext&) { d = s; }
    static Json Write(const std::shared_ptr<A>& a) { return a ? Json(a->resourcePath()) : Json(nullptr); }
};

template <class X>
struct Codec<std::vector<X>> {
    static void Read(std::vector<X>& out, const Json& j, ReadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected an array, found " + detail::JsonTypeName(j));
        // Filled on the side and moved in at the end, so a bad element leaves out as it was.
        std::vector<X> v(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            // A problem in the third element is reported under "/2".
            PathScope scope(ctx, i);
            Codec<X>::Read(v[i], j[i], ctx);
        }
        out = std::move(v);
    }
    static void Copy(const std::vector<X>& s, std::vector<X>& d, const CloneContext& ctx) {
        // Resizing first drops surplus elements and gives each source index a slot. Copying
        // element by element, rather than assigning the vector, is what lets references inside be
        // remapped.
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) Codec<X>::Copy(s[i], d[i], ctx);
    }
    static Json Write(const std::vector<X>& v) {
        Json a = Json::array();
        for (auto& x : v) a.push_back(Codec<X>::Write(x));
        return a;
    }
};

/// Registered record types (RegisterStruct): a JSON object of their fields.
template <class S>
struct Codec<S, std::enable_if_t<std::is_class_v<S> && !detail::IsRef<S>::value &&
                                 !detail::IsSharedAsset<S>::value && !detail::IsVector<S>::value &&
                                 !std::is_same_v<S, std::string> && !std::is_same_v<S, Color> &&
                                 !std::is_same_v<S, glm::quat> && !std::is_same_v<S, glm::vec2> &&
                                 !std::is_same_v<S, glm::vec3> && !std::is_same_v<S, glm::vec4>>> {
    static void Read(S& out, const Json& j, ReadContext& ctx) { detail::ReadStruct(typeid(S), &out, j, ctx); }
    static void Copy(const S& s, S& d, const CloneContext& ctx) {
        // The assignment comes first because it also carries over members that are not registered.
        // CopyStruct then works with the clone context; in the reverse order the assignment would
        // overwrite its results with the source's own values.
        d = s;
        detail::CopyStruct(typeid(S), &s, &d, ctx);
    }
    static Json Write(const S& v) { return detail::WriteStruct(typeid(S), &v); }
};

}  // namespace lf
