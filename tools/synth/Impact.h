#pragma once

#include <string>
#include <vector>

/// One layer clip of a layered impact sound: "Impact-<set>-<layer>".
struct ImpactClip {
    std::string set;    ///< Blade, Floor, Socket or Prop
    std::string layer;  ///< Crack, Thump or Tail
    std::vector<float> (*render)();
};

/// The twelve impact layers: a crack, a thump and a tail for each surface kind, each peaking at
/// -1 dBFS (the game mixes them by how hard the hit was).
const std::vector<ImpactClip>& ImpactClips();
