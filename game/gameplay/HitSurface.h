#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

/// What a body part hit, for the hit's sound, effect and freeze.
enum class SurfaceKind { Blade, Floor, Socket, Prop };

/// "blade", "floor", "socket" or "prop"; nothing for any other text.
std::optional<SurfaceKind> SurfaceKindFromName(std::string_view name);
/// The kind's name as above.
const char* SurfaceKindName(SurfaceKind kind);
/// The kind's name with a capital first letter, as in the impact clips' names ("Blade").
std::string SurfaceSoundSet(SurfaceKind kind);

/// Names in content what kind of surface an object (and everything below it) is, and
/// optionally the impact sound set it plays, so a hazard can sound as its own.
class HitSurface : public lf::Component {
public:
    /// "blade", "floor", "socket" or "prop" (default "prop").
    std::string kind = "prop";
    /// The impact clips' set ("Impact-<sound>-Crack" ...); "" plays the kind's own set.
    std::string sound;

    /// The kind, or Prop (with a warning naming the object) when `kind` is not a known name.
    SurfaceKind Kind() const;
};
