/*
 * Maps surface kinds to their content names and back through one table, `kKinds`, which both
 * lookups scan. HitSurface resolves its text field through it on every Kind call, so an unknown
 * name logs its warning each time.
 */
#include "game/gameplay/HitSurface.h"

#include "engine/assets/Registry.h"
#include "engine/core/Log.h"

namespace {
struct KindName {
    SurfaceKind kind;
    const char* name;
};
constexpr KindName kKinds[] = {{SurfaceKind::Blade, "blade"},
                               {SurfaceKind::Floor, "floor"},
                               {SurfaceKind::Socket, "socket"},
                               {SurfaceKind::Prop, "prop"}};
}  // namespace

std::optional<SurfaceKind> SurfaceKindFromName(std::string_view name) {
    for (const KindName& k : kKinds)
        if (name == k.name) return k.kind;
    return std::nullopt;
}

const char* SurfaceKindName(SurfaceKind kind) {
    for (const KindName& k : kKinds)
        if (k.kind == kind) return k.name;
    return "prop";
}

std::string SurfaceSoundSet(SurfaceKind kind) {
    std::string s = SurfaceKindName(kind);
    // Relies on the table's names starting with a lower-case ASCII letter: "blade" becomes
    // "Blade".
    s[0] = char(s[0] - 'a' + 'A');
    return s;
}

SurfaceKind HitSurface::Kind() const {
    if (auto k = SurfaceKindFromName(kind)) return *k;
    lf::Log::Warning(
        fmt::format("HitSurface on '{}': unknown kind \"{}\" (blade, floor, socket or prop); "
                    "taken as prop",
                    name(), kind));
    // The same fallback as the field's default, so a misspelt kind acts like an unset one.
    return SurfaceKind::Prop;
}

namespace {
const auto kReg = lf::Register<HitSurface>("HitSurface")
                      .Field("kind", &HitSurface::kind)
                      .Field("sound", &HitSurface::sound);
}
