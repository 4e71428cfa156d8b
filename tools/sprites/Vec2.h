#pragma once

#include <cmath>

/// A point or offset in sprite pixels; y grows downwards, as in the image.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
};

inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Length(Vec2 v) {
    return std::sqrt(Dot(v, v));
}
inline Vec2 Abs(Vec2 v) {
    return {std::abs(v.x), std::abs(v.y)};
}

/// Rotates v by `radians`; positive turns clockwise on screen because y points down.
inline Vec2 Rotate(Vec2 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

/// The point at `radians` on a circle, measured clockwise on screen from +x.
inline Vec2 Polar(float radius, float radians) {
    return {radius * std::cos(radians), radius * std::sin(radians)};
}

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Degrees(float d) {
    return d * Pi / 180.0f;
}
