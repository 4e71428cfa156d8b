/*
 * Builds textured triangles in one colour and adds them to a UiDrawList. Quad and Triangle take
 * local positions and pass them through ToWorld, while WorldQuad takes corners already in world
 * space; all of them end in Emit. The list and texture are not owned and have to outlive the mesh.
 */
#include "engine/ui/UiMesh.h"

#include <cmath>

#include "engine/render/UiDrawList.h"

namespace lf {

UiMesh::UiMesh(UiDrawList& list, const Texture* texture, const glm::mat4& localToWorld, glm::vec4 color,
               bool snap)
    : list_(list), texture_(texture), m_(localToWorld), color_(color), snap_(snap) {}

// Snapping rounds after the transform, so edges land on whole world units.
glm::vec2 UiMesh::ToWorld(glm::vec2 local) const {
    glm::vec2 w = glm::vec2(m_ * glm::vec4(local, 0.0f, 1.0f));
    if (snap_) w = glm::vec2(std::round(w.x), std::round(w.y));
    return w;
}

void UiMesh::Emit(glm::vec2 a, glm::vec2 uvA, glm::vec2 b, glm::vec2 uvB, glm::vec2 c, glm::vec2 uvC) {
    // The list batches by texture and cuts the triangle to its clip rect (RectMask2D).
    list_.AddTriangle(texture_, UiVertex{a, uvA, color_}, UiVertex{b, uvB, color_}, UiVertex{c, uvC, color_});
}

void UiMesh::Quad(glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi) {
    // Drops empty or inverted quads, such as a slice with no width.
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    glm::vec2 a = ToWorld(lo), b = ToWorld({lo.x, hi.y}), c = ToWorld(hi), d = ToWorld({hi.x, lo.y});
    glm::vec2 ua = uvLo, ub{uvLo.x, uvHi.y}, uc = uvHi, ud{uvHi.x, uvLo.y};
    Emit(a, ua, b, ub, c, uc);
    Emit(a, ua, c, uc, d, ud);
}

void UiMesh::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 uvA, glm::vec2 uvB, glm::vec2 uvC) {
    Emit(ToWorld(a), uvA, ToWorld(b), uvB, ToWorld(c), uvC);
}

// Corners run lower left, upper left, upper right, lower right, and no snapping is applied.
void UiMesh::WorldQuad(const glm::vec2 c[4], glm::vec2 uvLo, glm::vec2 uvHi) {
    glm::vec2 ub{uvLo.x, uvHi.y}, ud{uvHi.x, uvLo.y};
    Emit(c[0], uvLo, c[1], ub, c[2], uvHi);
    Emit(c[0], uvLo, c[2], uvHi, c[3], ud);
}

}  // namespace lf
