/*
 * Holds a grid of inks and turns it into RGBA at the end. Fill, Shade, Outline, Blit and Stamp all
 * write through Set, which drops anything off the canvas, so callers may draw past the edges. Inks
 * replace each other without blending, which makes the order of calls decide what shows. Clear
 * doubles as "not painted" for Shade and Outline, and drawing with it erases.
 */
#include "PixelCanvas.h"

#include <cmath>

PixelCanvas::PixelCanvas(int width, int height)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height, Ink::Clear) {}

void PixelCanvas::Fill(const Shape& shape, Ink ink) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Testing the centre makes integer edges exact: a box from x = 1 to 15 covers pixels 1
            // to 14, whose centres are 1.5 to 14.5.
            if (shape({x + 0.5f, y + 0.5f}) < 0.0f) Set(x, y, ink);
        }
    }
}

void PixelCanvas::Shade(const Shape& shape, Ink ink) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (Get(x, y) != Ink::Clear && shape({x + 0.5f, y + 0.5f}) < 0.0f) Set(x, y, ink);
        }
    }
}

void PixelCanvas::Set(int x, int y, Ink ink) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<size_t>(y) * width + x] = ink;
}

Ink PixelCanvas::Get(int x, int y) const {
    // Off-canvas reads as clear, so neighbour checks such as the one in LightTops work on the
    // border.
    if (x < 0 || y < 0 || x >= width || y >= height) return Ink::Clear;
    return pixels[static_cast<size_t>(y) * width + x];
}

void PixelCanvas::Outline(Ink ink) {
    // Neighbours are checked against this snapshot, so fresh rim pixels do not spread the rim
    // further. A second call would add another ring.
    const std::vector<Ink> before = pixels;
    auto painted = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height &&
               before[static_cast<size_t>(y) * width + x] != Ink::Clear;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (painted(x, y)) continue;
            if (painted(x - 1, y) || painted(x + 1, y) || painted(x, y - 1) || painted(x, y + 1))
                Set(x, y, ink);
        }
    }
}

void PixelCanvas::Blit(int x, int y, const std::vector<std::string>& rows, Ink ink, Ink second) {
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const int px = x + static_cast<int>(c);
            const int py = y + static_cast<int>(r);
            if (rows[r][c] == '#') Set(px, py, ink);
            // With the default `second` this writes Clear, so an 'o' erases what lay beneath it
            // instead of leaving it alone.
            if (rows[r][c] == 'o') Set(px, py, second);
        }
    }
}

void PixelCanvas::Stamp(int x, int y, const std::vector<std::string>& rows, Ink ink, Ink rim, Ink shadow) {
    auto set = [&](int r, int c) {
        return r >= 0 && c >= 0 && r < static_cast<int>(rows.size()) &&
               c < static_cast<int>(rows[r].size()) && rows[r][c] == '#';
    };
    const int h = static_cast<int>(rows.size());
    // The scan runs one cell beyond the bitmap on each side to reach the rim and shadow. Its width
    // comes from the first row, so rows should be equally long.
    for (int r = -1; r <= h; ++r) {
        for (int c = -1; c <= static_cast<int>(rows.empty() ? 0 : rows[0].size()); ++c) {
            if (set(r, c)) continue;
            const bool touching = set(r - 1, c) || set(r + 1, c) || set(r, c - 1) || set(r, c + 1);
            if (touching && rim != Ink::Clear) Set(x + c, y + r, rim);
            // Written after the rim, so below the mark the shadow wins.
            if (shadow != Ink::Clear && set(r - 1, c)) Set(x + c, y + r, shadow);
        }
    }
    // Any 'o' cells become clear here; a caller that wants them coloured must Blit again with a
    // second ink.
    Blit(x, y, rows, ink);
}

Image PixelCanvas::Resolve() const {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color c = InkColor(Get(x, y));
            uint8_t* out = image.At(x, y);
            // Rounds to the nearest byte, so 0.8 becomes 204; channels must lie within 0 to 1.
            out[0] = static_cast<uint8_t>(std::lround(c.r * 255.0f));
            out[1] = static_cast<uint8_t>(std::lround(c.g * 255.0f));
            out[2] = static_cast<uint8_t>(std::lround(c.b * 255.0f));
            out[3] = static_cast<uint8_t>(std::lround(c.a * 255.0f));
        }
    }
    return image;
}
