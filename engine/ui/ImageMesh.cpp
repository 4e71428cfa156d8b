#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/ui/UiMesh.h"

namespace lf::ImageMesh {

void Simple(UiMesh& mesh, const RectTransform::Rect& r) {
    mesh.Quad(r.min(), r.max(), {0, 0}, {1, 1});
}

void Sliced(UiMesh& mesh, const RectTransform::Rect& r, glm::vec4 b, glm::vec4 uvb, bool fillCenter) {
    // Corners too big for the rect shrink together, as a button squeezed thinner than its art.
    if (b.x + b.z > r.width && b.x + b.z > 0) {
        float f = r.width / (b.x + b.z);
        b.x *= f, b.z *= f;
    }
    if (b.y + b.w > r.height && b.y + b.w > 0) {
        float f = r.height / (b.y + b.w);
        b.y *= f, b.w *= f;
    }
    const float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
    const float us[4] = {0.0f, uvb.x, 1.0f - uvb.z, 1.0f};
    const float vs[4] = {0.0f, uvb.y, 1.0f - uvb.w, 1.0f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            mesh.Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
        }
}

void FillHorizontal(UiMesh& mesh, const RectTransform::Rect& r, float amount, int origin) {
    float w = r.width * amount;
    if (origin == 1)
        mesh.Quad({r.x + r.width - w, r.y}, r.max(), {1.0f - amount, 0}, {1, 1});
    else
        mesh.Quad(r.min(), {r.x + w, r.y + r.height}, {0, 0}, {amount, 1});
}

void FillVertical(UiMesh& mesh, const RectTransform::Rect& r, float amount, int origin) {
    float h = r.height * amount;
    if (origin == 1)
        mesh.Quad({r.x, r.y + r.height - h}, r.max(), {0, 1.0f - amount}, {1, 1});
    else
        mesh.Quad(r.min(), {r.x + r.width, r.y + h}, {0, 0}, {1, amount});
}

void FillRadial360(UiMesh& mesh, const RectTransform::Rect& r, float amount, int origin, bool clockwise) {
    if (amount >= 1.0f) return Simple(mesh, r);
    if (amount <= 0.0f) return;
    const float start = std::array<float, 4>{-90.0f, 0.0f, 90.0f, 180.0f}[size_t(std::clamp(origin, 0, 3))];
    const float dir = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * 360.0f;
    // The sector's outline: its two edges and every corner of the rect between them. Angles are
    // taken in the unit square, so a quarter fill of any rect ends exactly at a corner.
    std::vector<float> offsets{0.0f, sweep};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        float off = std::fmod((corner - start) * dir + 720.0f, 360.0f);
        if (off > 0.0f && off < sweep) offsets.push_back(off);
    }
    std::sort(offsets.begin(), offsets.end());
    const glm::vec2 c = r.center(), half = r.size() * 0.5f;
    auto square = [&](float offset) {
        float a = glm::radians(start + dir * offset);
        glm::vec2 v(std::cos(a), std::sin(a));
        return v / std::max(std::abs(v.x), std::abs(v.y));
    };
    for (size_t i = 0; i + 1 < offsets.size(); ++i) {
        glm::vec2 n0 = square(offsets[i]), n1 = square(offsets[i + 1]);
        glm::vec2 p0 = c + n0 * half, p1 = c + n1 * half;
        glm::vec2 u0 = (n0 + 1.0f) * 0.5f, u1 = (n1 + 1.0f) * 0.5f;
        // Same winding as every other UI quad (clockwise in window space).
        if (clockwise)
            mesh.Triangle(c, p0, p1, {0.5f, 0.5f}, u0, u1);
        else
            mesh.Triangle(c, p1, p0, {0.5f, 0.5f}, u1, u0);
    }
}

}  // namespace lf::ImageMesh
