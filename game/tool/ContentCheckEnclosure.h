#pragma once

#include <vector>

#include "engine/assets/SourceMap.h"
#include "game/tool/ContentCheckFault.h"

namespace lf {
class GameObject;
}

/// Whether a level's walls and floor enclose its LevelBounds box: the level is instantiated in a
/// headless engine of its own, and from a grid of points inside the box rays along +x, -x, +y,
/// -y, +z and -z must each hit a collider of an object named "Wall..." or "Stage_Ground" before
/// they leave the box. Hits on anything else (characters, props) are ignored; points inside a
/// wall or the floor are solid, not play space, and are skipped.
class ContentCheckEnclosure {
public:
    /// Points per axis of the grid (cell centres).
    static constexpr int kGrid = 6;

    /// Adds one fault at `where` (the LevelBounds) for each direction in which some rays escape.
    /// Does nothing for a level without LevelBounds.
    static void Check(const lf::GameObject& level, const lf::SourceLocation& where,
                      std::vector<ContentCheckFault>& out);
};
