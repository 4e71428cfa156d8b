#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace lf {

class Texture;

/// One vertex of UI geometry, in window pixels with the origin at the lower-left corner.
struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

/// Triangles drawn with one texture (nullptr draws plain colour), in draw order.
struct UiBatch {
    const Texture* texture = nullptr;
    std::vector<UiVertex> vertices;  ///< three per triangle
};

/// Everything the UI layer draws this frame, bottom to top: canvases fill it after the 3D scene
/// is rendered and the renderer draws it over the 3D view.
struct UiDrawList {
    glm::vec2 screenSize{0.0f};
    std::vector<UiBatch> batches;

    /// Appends a textured quad (corners lower-left, upper-left, upper-right, lower-right).
    void AddQuad(const Texture* texture, const glm::vec2 corners[4], const glm::vec2 uvMin,
                 const glm::vec2 uvMax, const glm::vec4& color) {
        if (batches.empty() || batches.back().texture != texture) batches.push_back(UiBatch{texture, {}});
        auto& v = batches.back().vertices;
        UiVertex a{corners[0], {uvMin.x, uvMin.y}, color};
        UiVertex b{corners[1], {uvMin.x, uvMax.y}, color};
        UiVertex c{corners[2], {uvMax.x, uvMax.y}, color};
        UiVertex d{corners[3], {uvMax.x, uvMin.y}, color};
        v.insert(v.end(), {a, b, c, a, c, d});
    }
};

}  // namespace lf
