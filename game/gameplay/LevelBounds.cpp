/*
 * Tests a world point in the object's local space, so the box follows the object's position,
 * rotation and scale.
 */
#include "game/gameplay/LevelBounds.h"

#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/core/Transform.h"

bool LevelBounds::Contains(const glm::vec3& worldPoint) const {
    const glm::vec3 local = transform().InverseTransformPoint(worldPoint) - center;
    const glm::vec3 half = size * 0.5f;
    // Points on a face count as inside.
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

namespace {
const auto kReg = lf::Register<LevelBounds>("LevelBounds")
                      .Field("center", &LevelBounds::center)
                      .Field("size", &LevelBounds::size);
}  // namespace
