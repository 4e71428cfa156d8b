#pragma once

#include <algorithm>
#include <cstdint>

/// Straight (not premultiplied) RGBA, each channel in [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

/// A colour written as 0xRRGGBB, with an alpha.
constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

inline Color Mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

inline Color WithAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

/// The four tones every toy-like HD element is drawn with, from darkest to lightest.
struct Tones {
    Color outline;  // thin rim around the whole element
    Color edge;     // the darker lower edge that makes it look thick
    Color face;     // main colour
    Color light;    // top of the face gradient
};

namespace Hd {
inline constexpr Tones Green{Hex(0x1C6B2C), Hex(0x2F9A3E), Hex(0x4ACD58), Hex(0x96F27F)};
inline constexpr Tones Grey{Hex(0x5B6371), Hex(0x8B939F), Hex(0xB7BEC8), Hex(0xE2E6EC)};
inline constexpr Tones Blue{Hex(0x184C96), Hex(0x2874CF), Hex(0x3DA0F5), Hex(0x92D4FF)};
inline constexpr Tones Orange{Hex(0x96440C), Hex(0xDB6F17), Hex(0xFF982B), Hex(0xFFD27A)};
inline constexpr Tones Red{Hex(0x851522), Hex(0xC42D3B), Hex(0xF24F5A), Hex(0xFF9C9C)};
inline constexpr Tones Gold{Hex(0x8A560A), Hex(0xD48E16), Hex(0xFFC42C), Hex(0xFFF2A6)};
inline constexpr Tones Purple{Hex(0x4A2A8A), Hex(0x7848CF), Hex(0x9C6BFF), Hex(0xCDB0FF)};
inline constexpr Tones Cream{Hex(0x7B6550), Hex(0xD5C1A3), Hex(0xF6EDDD), Hex(0xFFFDF7)};
inline constexpr Color White = Hex(0xFFFFFF);
inline constexpr Color Ink = Hex(0x1E2233);  // near-black for outlines of white marks
}  // namespace Hd
