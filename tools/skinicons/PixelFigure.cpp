/*
 * Builds the character from overlapping shapes, then sets its face from small character grids.
 * EyeRows and MouthRows choose the grids, Pair mirrors the eyes about the centre, and PaintRows,
 * which the decorations use too, writes the pixels. Later drawing covers earlier drawing, so the
 * order of calls decides what is in front.
 */
#include "PixelFigure.h"

namespace {

/// A part of the body: its face over a one-pixel shaded edge below it.
void Part(PixelCanvas& c, const Shape& face, BodyRamp body) {
    // The shade goes first, one pixel lower, so that the face covers all of it but the lower edge.
    c.Fill(Move(face, {0, 1}), body.shade);
    c.Fill(face, body.face);
}

PixelRows EyeRows(Eyes eyes) {
    switch (eyes) {
        case Eyes::Round:
            return {"wk", "kk", "kk"};
        case Eyes::Happy:
            return {".k.", "k.k"};
        case Eyes::Closed:
            return {"k.k", ".k."};
        case Eyes::Lidded:
            return {"kkk", "wk.", "kk."};
        case Eyes::Sly:
            return {"k..", "kk.", "wkk", "kk."};
        case Eyes::Determined:
            return {"kk...", "kwwk.", ".kwwk", "..kk."};
        case Eyes::Hidden:
            return {};
    }
    // A value outside the enumerators gives no rows, which Pair skips.
    return {};
}

PixelRows MouthRows(Mouth mouth) {
    switch (mouth) {
        case Mouth::Smile:
            return {"k..k", ".kk."};
        case Mouth::Grin:
            return {"kkkk", ".pp."};
        case Mouth::Smirk:
            return {"...k", "kkk."};
        case Mouth::Fang:
            return {"k..k", ".kkw"};
        case Mouth::Flat:
            return {".kk."};
    }
    return {};
}

/// Draws `rows` and their mirror image either side of the centre line, `inner` pixels from it.
void Pair(PixelCanvas& c, int inner, int y, const PixelRows& rows, const Legend& legend) {
    // Hidden eyes have no rows, and the width below is read from the first one.
    if (rows.empty()) return;
    const int width = static_cast<int>(rows[0].size());
    PixelRows mirrored;
    for (const std::string& row : rows) mirrored.emplace_back(row.rbegin(), row.rend());
    // Round eyes are 2 wide, so with an inner gap of 2 the left one starts at 16 - 2 - 2 = 12 and
    // the right one at 18.
    PaintRows(c, Px::Figure::Size / 2 - inner - width, y, rows, legend);
    PaintRows(c, Px::Figure::Size / 2 + inner, y, mirrored, legend);
}

}  // namespace

void PaintRows(PixelCanvas& c, int x, int y, const PixelRows& rows, const Legend& legend) {
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t col = 0; col < rows[r].size(); ++col) {
            for (const auto& [key, ink] : legend) {
                if (rows[r][col] == key) c.Set(x + static_cast<int>(col), y + static_cast<int>(r), ink);
            }
        }
    }
}

void DrawPixelFigure(PixelCanvas& c, const Skin& skin, BodyRamp body) {
    // Legs, body, arms and head go from back to front; the head comes last and overlaps the top of
    // the body.
    for (float x : {12.0f, 17.0f}) Part(c, RoundBox({x, 26}, {x + 3, 30}, 1), body);
    Part(c, RoundBox({11, 21}, {21, 28}, 2.5f), body);
    Part(c, Capsule({9.5f, 22.5f}, {8.5f, 26}, 2.2f), body);
    Part(c, Capsule({22.5f, 22.5f}, {23.5f, 26}, 2.2f), body);
    Part(c, Ellipse({16, 14.5f}, {8.3f, 7.2f}), body);
    c.Set(10, 11, Ink::White);
    c.Set(11, 10, Ink::White);

    const Legend face{{'k', Ink::Outline}, {'w', Ink::White}, {'p', SkinInk::Pink}};
    const PixelRows eyes = EyeRows(skin.eyes);
    Pair(c, 2, 14, eyes, face);
    if (skin.blush) {
        c.Set(10, 17, SkinInk::Pink);
        c.Set(21, 17, SkinInk::Pink);
    }
    const PixelRows mouth = MouthRows(skin.mouth);
    // Centres the mouth: a row of 4 characters starts at 16 - 2 = 14.
    if (!mouth.empty()) PaintRows(c, 16 - static_cast<int>(mouth[0].size()) / 2, 18, mouth, face);
}
