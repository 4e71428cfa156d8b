#pragma once

#include <string>

#include "engine/assets/Registry.h"
#include "engine/core/Ref.h"

namespace lf {

/// A click handler named by content: a registered method of a component on an object of the
/// prefab or scene, written {"target": "Canvas/Panel", "component": "ShopDialog",
/// "method": "OnClickClose", "argument"?: "text"}. The method must be registered with
/// Register<T>().Method(...); content naming anything else fails at load.
struct ClickBinding {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    std::string argument;

    /// Calls the method; false (and a warning in the log) when the target or its component is gone.
    bool Invoke() const;
};

/// Read with validation against the registry, so a bad binding is an error at load naming the
/// file and the JSON path.
template <>
struct Codec<ClickBinding> {
    static void Read(ClickBinding& out, const Json& j, ReadContext& ctx);
    static void Copy(const ClickBinding& s, ClickBinding& d, const CloneContext& ctx);
    static Json Write(const ClickBinding& b);
};

}  // namespace lf
