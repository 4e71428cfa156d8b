#pragma once

#include <string_view>

namespace lf {

class Transform;

/// The first object named exactly `name` below `root`, searched depth first in child order
/// (each child, then its subtree, before the next child). `root` itself is not tested; inactive
/// objects are searched too. nullptr when nothing matches.
Transform* FindBone(const Transform& root, std::string_view name);

}  // namespace lf
