#pragma once

#include <glm/glm.hpp>

namespace lf {

class Texture;
struct UiDrawList;

/// Writes UI triangles given in a graphic's local space into a draw list in window pixels.
/// In the pixel style every vertex lands on a whole pixel. Geometry is cut to the list's clip rect.
class UiMesh {
public:
    UiMesh(UiDrawList& list, const Texture* texture, const glm::mat4& localToWorld, glm::vec4 color,
           bool snap);

    /// A rectangle from `lo` to `hi` (local units) showing the texture from `uvLo` to `uvHi`.
    void Quad(glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi);
    /// One triangle with its texture coordinates.
    void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 uvA, glm::vec2 uvB, glm::vec2 uvC);
    /// A quad already in window pixels, corners lower-left, upper-left, upper-right, lower-right
    /// (glyphs, which the text places on whole pixels itself).
    void WorldQuad(const glm::vec2 corners[4], glm::vec2 uvLo, glm::vec2 uvHi);

    /// A local point in window pixels (snapped in the pixel style).
    glm::vec2 ToWorld(glm::vec2 local) const;

private:
    void Emit(glm::vec2 a, glm::vec2 uvA, glm::vec2 b, glm::vec2 uvB, glm::vec2 c, glm::vec2 uvC);

    UiDrawList& list_;
    const Texture* texture_;
    glm::mat4 m_;
    glm::vec4 color_;
    bool snap_;
};

}  // namespace lf
