#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/render/UiClip.h"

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
    /// While set, what is added is cut to this rectangle (window pixels): triangles outside it
    /// add nothing, triangles across its border are clipped exactly. Canvases set it for the
    /// graphics under a RectMask2D.
    std::optional<UiClipRect> clip;

    /// Appends one triangle (cut to `clip`); consecutive triangles with one texture share a batch.
    void AddTriangle(const Texture* texture, const UiVertex& a, const UiVertex& b, const UiVertex& c) {
        if (clip && !clip->Overlaps(glm::min(a.position, glm::min(b.position, c.position)),
                                    glm::max(a.position, glm::max(b.position, c.position))))
            return;
        if (batches.empty() || batches.back().texture != texture) batches.push_back(UiBatch{texture, {}});
        auto& v = batches.back().vertices;
        if (clip)
            ClipTriangle(a, b, c, *clip, v);
        else
            v.insert(v.end(), {a, b, c});
    }

    /// Appends a textured quad (corners lower-left, upper-left, upper-right, lower-right).
    void AddQuad(const Texture* texture, const glm::vec2 corners[4], const glm::vec2 uvMin,
                 const glm::vec2 uvMax, const glm::vec4& color) {
        UiVertex a{corners[0], {uvMin.x, uvMin.y}, color};
        UiVertex b{corners[1], {uvMin.x, uvMax.y}, color};
        UiVertex c{corners[2], {uvMax.x, uvMax.y}, color};
        UiVertex d{corners[3], {uvMax.x, uvMin.y}, color};
        AddTriangle(texture, a, b, c);
        AddTriangle(texture, a, c, d);
    }
};

}  // namespace lf
