/*
 * Turns short strings into drawings in two ways: as one smooth shape for the HD set and as rows of
 * '#' and '.' for the pixel set. StrokeText lays out glyphs built in a unit frame and scales the
 * result to pixels, while PixelText copies fixed bitmaps into a grid. Each way has its own lookup,
 * which throws for a character it lacks. The width functions repeat the layout arithmetic and must
 * change together with it.
 */
#include "Glyphs.h"

#include <stdexcept>
#include <string>

namespace {

/// A glyph in a frame one unit high (cap height), y down; strokes are built at draw time because
/// their thickness depends on the size.
struct StrokeGlyph {
    // Width of the stroke centre lines only; the layout adds the stroke thickness itself.
    float width;
    std::vector<Shape> (*strokes)(float weight);
};

Vec2 At(float x, float y) {
    return {x, y};
}

std::vector<Shape> GlyphF(float w) {
    return {Capsule(At(0, 0), At(0, 1), w), Capsule(At(0, 0), At(0.58f, 0), w),
            Capsule(At(0, 0.48f), At(0.48f, 0.48f), w)};
}

// The arc runs from (0.32, 0) to (0.32, 0.5), so it meets the ends of both bars.
std::vector<Shape> GlyphR(float w) {
    return {Capsule(At(0, 0), At(0, 1), w), Capsule(At(0, 0), At(0.32f, 0), w),
            Arc(At(0.32f, 0.25f), 0.25f, Degrees(-90), Degrees(90), w),
            Capsule(At(0, 0.5f), At(0.32f, 0.5f), w), Capsule(At(0.3f, 0.5f), At(0.6f, 1), w)};
}

std::vector<Shape> GlyphE(float w) {
    return {Capsule(At(0, 0), At(0, 1), w), Capsule(At(0, 0), At(0.56f, 0), w),
            Capsule(At(0, 0.5f), At(0.48f, 0.5f), w), Capsule(At(0, 1), At(0.56f, 1), w)};
}

// A lower-case x, a little shorter than the digits beside it.
std::vector<Shape> GlyphX(float w) {
    return {Capsule(At(0, 0.4f), At(0.5f, 1), w), Capsule(At(0.5f, 0.4f), At(0, 1), w)};
}

std::vector<Shape> Glyph2(float w) {
    const Vec2 c = At(0.3f, 0.29f);
    const float r = 0.28f;
    // The diagonal starts at the arc's own end point, about (0.53, 0.45), so a new radius or
    // centre opens no gap.
    const Vec2 end = c + Polar(r, Degrees(35));
    return {Arc(c, r, Degrees(-200), Degrees(35), w), Capsule(end, At(0, 1), w),
            Capsule(At(0, 1), At(0.62f, 1), w)};
}

std::vector<Shape> Glyph3(float w) {
    return {Arc(At(0.3f, 0.25f), 0.245f, Degrees(-135), Degrees(90), w),
            Arc(At(0.3f, 0.735f), 0.265f, Degrees(-90), Degrees(135), w),
            Capsule(At(0.16f, 0.485f), At(0.3f, 0.485f), w)};
}

std::vector<Shape> Glyph4(float w) {
    return {Capsule(At(0.46f, 0), At(0.46f, 1), w), Capsule(At(0.46f, 0), At(0, 0.68f), w),
            Capsule(At(0, 0.68f), At(0.64f, 0.68f), w)};
}

const StrokeGlyph& FindStrokeGlyph(char c) {
    static const StrokeGlyph F{0.58f, GlyphF}, R{0.6f, GlyphR}, E{0.56f, GlyphE}, X{0.5f, GlyphX},
        Two{0.62f, Glyph2}, Three{0.56f, Glyph3}, Four{0.64f, Glyph4};
    switch (c) {
        case 'F':
            return F;
        case 'R':
            return R;
        case 'E':
            return E;
        case 'x':
            return X;
        case '2':
            return Two;
        case '3':
            return Three;
        case '4':
            return Four;
    }
    throw std::invalid_argument(std::string("no glyph for '") + c + "'");
}

/// Gap between letters, in units of cap height, on top of the stroke weight.
constexpr float Tracking = 0.14f;

}  // namespace

Shape StrokeText(std::string_view text, Vec2 origin, float height, float weight) {
    // Stroke centre lines span `body`; the round stroke ends fill the cap height exactly.
    const float body = height - weight;
    // For height 24 and weight 6.5, body is 17.5 and this is about 0.37. The weight must stay
    // below the height, or the division is by zero or a negative number.
    const float unitWeight = weight / body;
    std::vector<Shape> parts;
    float x = 0.0f;
    for (char c : text) {
        const StrokeGlyph& glyph = FindStrokeGlyph(c);
        for (Shape& s : glyph.strokes(unitWeight)) parts.push_back(Move(std::move(s), {x, 0}));
        x += glyph.width + unitWeight + Tracking;
    }
    const Vec2 inset{weight * 0.5f, weight * 0.5f};
    // The point is taken into the unit frame and the distance multiplied back by body, so callers
    // that grow or anti-alias the shape still work in pixels.
    return [unit = Union(std::move(parts)), corner = origin + inset, body](Vec2 p) {
        return unit((p - corner) / body) * body;
    };
}

float StrokeTextWidth(std::string_view text, float height, float weight) {
    const float body = height - weight;
    float width = 0.0f;
    // "FREE" at 24 and 6.5 has glyph widths of 2.3 units, so 40.25 + 4 * 6.5 + 3 gaps of 2.45 =
    // 73.6 pixels once the gap after the last letter is taken off.
    for (char c : text) width += FindStrokeGlyph(c).width * body + weight + Tracking * body;
    return width - Tracking * body;
}

const std::vector<std::string>& PixelGlyph(char c) {
    static const std::vector<std::string> F{"###", "#..", "##.", "#..", "#.."},
        R{"##.", "#.#", "##.", "#.#", "#.#"}, E{"###", "#..", "##.", "#..", "###"},
        X{"...", "...", "#.#", ".#.", "#.#"}, Two{"##.", "..#", ".#.", "#..", "###"},
        Three{"##.", "..#", ".#.", "..#", "##."}, Four{"#.#", "#.#", "###", "..#", "..#"};
    switch (c) {
        case 'F':
            return F;
        case 'R':
            return R;
        case 'E':
            return E;
        case 'x':
            return X;
        case '2':
            return Two;
        case '3':
            return Three;
        case '4':
            return Four;
    }
    throw std::invalid_argument(std::string("no pixel glyph for '") + c + "'");
}

int PixelTextWidth(std::string_view text) {
    // "FREE" gives 4 * 4 - 1 = 15. Empty text needs its own case, since -1 would turn into a huge
    // size in PixelText.
    return text.empty() ? 0 : static_cast<int>(text.size()) * 4 - 1;
}

std::vector<std::string> PixelText(std::string_view text) {
    std::vector<std::string> rows(5, std::string(static_cast<size_t>(PixelTextWidth(text)), '.'));
    for (size_t i = 0; i < text.size(); ++i) {
        const auto& glyph = PixelGlyph(text[i]);
        // Letters start every fourth column and replace exactly three characters, so row lengths
        // hold and the gap column keeps its '.'; the last row of "x2" is "#.#.###".
        for (size_t r = 0; r < glyph.size(); ++r) rows[r].replace(i * 4, 3, glyph[r]);
    }
    return rows;
}
