#include "engine/render/UiClip.h"

#include <algorithm>

#include "engine/render/UiDrawList.h"

namespace lf {

namespace {
// A triangle cut by four half-planes has at most seven corners.
constexpr int kMaxCorners = 8;

struct Polygon {
    UiVertex v[kMaxCorners];
    int n = 0;
};

UiVertex Lerp(const UiVertex& a, const UiVertex& b, float t) {
    return UiVertex{a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t,
                    a.color + (b.color - a.color) * t};
}

// Keeps the part of `in` where sign * (position[axis] - edge) >= 0 (Sutherland-Hodgman).
void ClipEdge(const Polygon& in, int axis, float edge, float sign, Polygon& out) {
    out.n = 0;
    for (int i = 0; i < in.n; ++i) {
        const UiVertex& p = in.v[i];
        const UiVertex& q = in.v[(i + 1) % in.n];
        const float dp = sign * (p.position[axis] - edge);
        const float dq = sign * (q.position[axis] - edge);
        if (dp >= 0.0f) out.v[out.n++] = p;
        if ((dp >= 0.0f) != (dq >= 0.0f)) {
            // The cut lands exactly on the edge, so neighbouring pieces share their border.
            UiVertex cut = Lerp(p, q, dp / (dp - dq));
            cut.position[axis] = edge;
            out.v[out.n++] = cut;
        }
    }
}
}  // namespace

void ClipTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiClipRect& rect,
                  std::vector<UiVertex>& out) {
    const glm::vec2 lo = glm::min(a.position, glm::min(b.position, c.position));
    const glm::vec2 hi = glm::max(a.position, glm::max(b.position, c.position));
    if (!rect.Overlaps(lo, hi)) return;
    if (rect.Contains(lo) && rect.Contains(hi)) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    Polygon p, q;
    p.v[0] = a, p.v[1] = b, p.v[2] = c, p.n = 3;
    ClipEdge(p, 0, rect.min.x, 1.0f, q);
    ClipEdge(q, 0, rect.max.x, -1.0f, p);
    ClipEdge(p, 1, rect.min.y, 1.0f, q);
    ClipEdge(q, 1, rect.max.y, -1.0f, p);
    // The cut polygon is convex: a fan from its first corner, in the triangle's winding.
    for (int i = 1; i + 1 < p.n; ++i) out.insert(out.end(), {p.v[0], p.v[i], p.v[i + 1]});
}

}  // namespace lf
