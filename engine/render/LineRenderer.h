#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace lf {

/// A straight band between two points (a spring, a bolt of lightning), always turned to face
/// the camera. Drawn unlit in `color` times the first material's colour, if any; a material
/// with "_EMISSION" adds its emission colour.
class LineRenderer : public Renderer {
public:
    /// The two end points (world space, or local with useWorldSpace false).
    std::vector<glm::vec3> positions{glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f)};
    /// Width of the band in meters (default 0.1).
    float width = 0.1f;
    /// Colour of the band (default white).
    Color color = Color::White();
    /// Positions are world space (default true), else local to this object.
    bool useWorldSpace = true;

    /// Number of points (2 for a drawn line).
    int positionCount() const { return int(positions.size()); }
    /// Sets point `index` (0 or 1); the list grows to hold it.
    void SetPosition(int index, const glm::vec3& position);
    /// Point `index` as stored (zero when out of range).
    glm::vec3 GetPosition(int index) const;
    /// End points in world space.
    glm::vec3 WorldPosition(int index) const;
    /// The band's box in world space.
    Bounds bounds() const override;
};

}  // namespace lf
