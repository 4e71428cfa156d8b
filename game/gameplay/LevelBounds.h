#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

/// The play space of a level: a box in the local space of the object it sits on (the level's
/// root). The level's walls, floor and ceiling enclose it; a character whose pelvis is found
/// outside it has escaped the level.
class LevelBounds : public lf::Component {
public:
    /// Centre of the box, meters, in the object's local space.
    glm::vec3 center{0.0f, 2.5f, 0.0f};
    /// Full size of the box, meters (default 8 x 5 x 4).
    glm::vec3 size{8.0f, 5.0f, 4.0f};

    /// True when the world point lies inside the box.
    bool Contains(const glm::vec3& worldPoint) const;
};
