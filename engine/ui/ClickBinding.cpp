/*
 * Turns a click described by names into a method call through the registry. Reading JSON resolves
 * the target, then checks the component on it and the method on that type, but keeps just the
 * names and an object reference. Invoke therefore searches for the type and component again on
 * each click, which lets it notice a target that has since gone.
 */
#include "engine/ui/ClickBinding.h"

#include "engine/core/Log.h"

namespace lf {

namespace {
// The first match in component order wins, so a second component of the same type is passed over.
// Read and Invoke share this search.
Component* FindComponent(const GameObject& go, const TypeInfo& type) {
    for (auto& c : go.components())
        if (type.isInstance(*c)) return c.get();
    return nullptr;
}
}  // namespace

bool ClickBinding::Invoke() const {
    GameObject* go = target.get();
    const TypeInfo* type = Registry::Get().Find(component);
    Component* c = go && type ? FindComponent(*go, *type) : nullptr;
    if (!c) {
        Log::Warning(fmt::format("Button click: {}.{} has no live target", component, method));
        return false;
    }
    return Registry::Invoke(*c, method, argument, false);
}

void Codec<ClickBinding>::Read(ClickBinding& out, const Json& j, ReadContext& ctx) {
    // Relies on ctx.Fail not returning: type and m are dereferenced below straight after their
    // null checks.
    if (!j.is_object()) ctx.Fail("expected {\"target\", \"component\", \"method\"}");
    for (auto& [key, value] : j.items())
        if (key != "target" && key != "component" && key != "method" && key != "argument") {
            PathScope s(ctx, key);
            ctx.Fail("unknown key '" + key + "'");
        }
    auto text = [&](const char* key, bool required) {
        PathScope s(ctx, key);
        if (!j.contains(key)) {
            if (required) ctx.Fail(std::string("missing \"") + key + "\"");
            return std::string();
        }
        if (!j[key].is_string()) ctx.Fail("expected a string");
        return j[key].get<std::string>();
    };
    // Built locally and moved into out last, so a failed read leaves out unchanged.
    ClickBinding b;
    b.component = text("component", true);
    b.method = text("method", true);
    b.argument = text("argument", false);
    GameObject* go;
    {
        PathScope s(ctx, "target");
        if (!j.contains("target")) ctx.Fail("missing \"target\"");
        std::string ignored;
        go = ctx.ResolveTarget(j["target"], ignored);
    }
    const TypeInfo* type = Registry::Get().Find(b.component);
    {
        PathScope s(ctx, "component");
        if (!type) ctx.Fail("unknown component type '" + b.component + "'");
        if (!FindComponent(*go, *type)) ctx.Fail("'" + go->name() + "' has no " + b.component);
    }
    const MethodInfo* m = type->FindMethod(b.method);
    {
        PathScope s(ctx, "method");
        if (!m) ctx.Fail(b.component + " has no registered method '" + b.method + "'");
        // An explicit empty argument counts as none and passes here.
        if (!m->takesString && !b.argument.empty())
            ctx.Fail(b.component + "." + b.method + " takes no argument");
    }
    b.target = Ref<GameObject>(go);
    out = std::move(b);
}

void Codec<ClickBinding>::Copy(const ClickBinding& s, ClickBinding& d, const CloneContext& ctx) {
    d = s;
    // The assignment above copied the source's reference; this redoes the target with the clone
    // context.
    Codec<Ref<GameObject>>::Copy(s.target, d.target, ctx);
}

Json Codec<ClickBinding>::Write(const ClickBinding& b) {
    Json j = {{"target", Codec<Ref<GameObject>>::Write(b.target)},
              {"component", b.component},
              {"method", b.method}};
    // Left out when empty, which Read turns back into an empty string.
    if (!b.argument.empty()) j["argument"] = b.argument;
    return j;
}

}  // namespace lf
