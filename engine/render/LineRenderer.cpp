/*
 * Stores a line's points, converts them to world space for its bounds, and registers its fields on
 * top of those of Renderer.
 */
#include "engine/render/LineRenderer.h"

#include "engine/assets/Registry.h"
#include "engine/core/Transform.h"

namespace lf {

// Negative indices are ignored. Setting index 4 on a two-point list grows it to five, with points
// 2 and 3 at zero.
void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index < 0) return;
    if (size_t(index) >= positions.size()) positions.resize(size_t(index) + 1, glm::vec3(0.0f));
    positions[size_t(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && size_t(index) < positions.size() ? positions[size_t(index)] : glm::vec3(0.0f);
}

glm::vec3 LineRenderer::WorldPosition(int index) const {
    glm::vec3 p = GetPosition(index);
    return useWorldSpace ? p : transform().TransformPoint(p);
}

// The band turns with the camera, so half its width is added on all axes. A missing end point
// counts as zero.
Bounds LineRenderer::bounds() const {
    glm::vec3 a = WorldPosition(0), b = WorldPosition(1);
    glm::vec3 pad(width * 0.5f);
    return {glm::min(a, b) - pad, glm::max(a, b) + pad};
}

namespace {
const auto reg = Register<LineRenderer>("LineRenderer")
                     .Base<Renderer>()
                     .Field("positions", &LineRenderer::positions)
                     .Field("width", &LineRenderer::width)
                     .Field("color", &LineRenderer::color)
                     .Field("useWorldSpace", &LineRenderer::useWorldSpace);
}  // namespace

}  // namespace lf
