#pragma once

#include <glm/glm.hpp>

namespace lf {

/// An RGBA colour, components 0..1 (linear as authored; the renderer treats them as sRGB-ish
/// display values). Content writes colours as [r, g, b, a], [r, g, b] or "#rrggbb[aa]".
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    glm::vec4 vec() const { return {r, g, b, a}; }
    static Color FromVec(const glm::vec4& v) { return {v.r, v.g, v.b, v.a}; }
    friend bool operator==(const Color&, const Color&) = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace lf
