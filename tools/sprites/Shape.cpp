/*
 * Builds shapes as closures that return the signed distance at a point. Primitives compute it from
 * geometry, while combiners call the closures they hold and merge or adjust the results, so a
 * nested shape is evaluated as a tree. Arguments are captured by value, so a shape stays valid
 * after its builder returns.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>
#include <utility>

Shape Circle(Vec2 centre, float radius) {
    return [=](Vec2 p) { return Length(p - centre) - radius; };
}

Shape Ellipse(Vec2 centre, Vec2 radii) {
    const float minor = std::min(radii.x, radii.y);
    return [=](Vec2 p) {
        const Vec2 q = p - centre;
        // Scaling by the smaller radius keeps the result from exceeding the true distance: radii
        // 10 and 4 give 0.8 at (12, 0) from the centre, where the real gap is 2.
        return (Length({q.x / radii.x, q.y / radii.y}) - 1.0f) * minor;
    };
}

Shape RoundBox(Vec2 min, Vec2 max, float radius) {
    const Vec2 centre = (min + max) * 0.5f;
    const Vec2 half = (max - min) * 0.5f;
    // A 10 by 4 box asked for radius 5 gets 2, the most its half height allows.
    radius = std::min({radius, half.x, half.y});
    return [=](Vec2 p) {
        const Vec2 q = Abs(p - centre) - half + Vec2{radius, radius};
        const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

Shape Capsule(Vec2 a, Vec2 b, float width) {
    return [=](Vec2 p) {
        const Vec2 ab = b - a;
        const float lengthSq = Dot(ab, ab);
        // Equal end points would divide by zero, so they give a plain disc instead.
        const float t = lengthSq > 0.0f ? std::clamp(Dot(p - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
        return Length(p - (a + ab * t)) - width * 0.5f;
    };
}

Shape Arc(Vec2 centre, float radius, float from, float to, float width) {
    const float sweep = to - from;
    const Vec2 start = centre + Polar(radius, from);
    const Vec2 end = centre + Polar(radius, to);
    return [=](Vec2 p) {
        const Vec2 q = p - centre;
        float angle = std::atan2(q.y, q.x) - from;
        // Wraps the angle into one turn starting at `from`, so arcs that cross the atan2 seam at
        // 180 degrees still compare correctly with the sweep.
        angle -= 2.0f * Pi * std::floor(angle / (2.0f * Pi));
        if (angle <= sweep) return std::abs(Length(q) - radius) - width * 0.5f;
        return std::min(Length(p - start), Length(p - end)) - width * 0.5f;
    };
}

Shape Polygon(std::vector<Vec2> points) {
    return [points = std::move(points)](Vec2 p) {
        // Distance to the nearest edge, signed by the crossing count (even-odd rule).
        float best = Dot(p - points[0], p - points[0]);
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vec2 e = points[j] - points[i];
            const Vec2 w = p - points[i];
            const float t = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
            const Vec2 d = w - e * t;
            best = std::min(best, Dot(d, d));
            // The half-open test counts a vertex level with p once and ignores horizontal edges,
            // where exactly one of up and down holds.
            const bool up = p.y >= points[i].y;
            const bool down = p.y < points[j].y;
            const bool crosses = e.x * w.y > e.y * w.x;
            if ((up && down && crosses) || (!up && !down && !crosses)) inside = !inside;
        }
        return inside ? -std::sqrt(best) : std::sqrt(best);
    };
}

Shape HalfPlane(Vec2 point, Vec2 normal) {
    const Vec2 n = normal / Length(normal);
    return [=](Vec2 p) { return Dot(p - point, n); };
}

Shape Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a(p), b(p)); };
}

Shape Union(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](Vec2 p) {
        // An empty list keeps this value and so is outside everywhere.
        float d = 1e9f;
        for (const Shape& s : shapes) d = std::min(d, s(p));
        return d;
    };
}

Shape Intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), b(p)); };
}

Shape Subtract(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), -b(p)); };
}

Shape Grow(Shape s, float amount) {
    return [s = std::move(s), amount](Vec2 p) { return s(p) - amount; };
}

Shape Outline(Shape s, float width) {
    return [s = std::move(s), width](Vec2 p) { return std::abs(s(p)) - width * 0.5f; };
}

Shape Move(Shape s, Vec2 offset) {
    return [s = std::move(s), offset](Vec2 p) { return s(p - offset); };
}

Shape Turn(Shape s, Vec2 pivot, float radians) {
    // Turns the point backwards instead of the shape forwards.
    return [s = std::move(s), pivot, radians](Vec2 p) { return s(pivot + Rotate(p - pivot, -radians)); };
}

Shape Place(Shape unit, Vec2 centre, float scale) {
    // Multiplying back by scale restores pixels: at scale 10, a unit distance of 0.2 becomes 2.
    return [unit = std::move(unit), centre, scale](Vec2 p) { return unit((p - centre) / scale) * scale; };
}
