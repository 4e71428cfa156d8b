/*
 * Lays sprites out on one checkered sheet with their names below. ContactSheet sorts pointers to
 * the caller's sprites into groups, and Flow places each group in rows while adding up the height.
 * Only then can the sheet be allocated, its background painted, and the sprites and labels blended
 * on top.
 */
#include "ContactSheet.h"

#include <stb_easy_font.h>

#include <algorithm>
#include <string>

namespace {

constexpr int SheetWidth = 1400;
constexpr int Gap = 14;
constexpr int LabelHeight = 12;

struct Placed {
    const Sprite* sprite;
    int x, y, width, height;  // destination rectangle
    int scale;                // pixel art is magnified by whole numbers
    bool stretched;
};

/// Source coordinate for destination coordinate d along one axis of a nine-slice.
int SliceSource(int d, int destSize, int srcSize, int lowBorder, int highBorder, int scale) {
    const int low = lowBorder * scale;
    const int high = highBorder * scale;
    // With 40 destination pixels, 16 source pixels, borders of 4 and scale 1, d = 2 gives 2, d =
    // 38 counts back from the end to 14, and d = 20 falls in the middle: 4 + 16 * 8 / 32 = 8.
    if (d < low) return d / scale;
    if (d >= destSize - high) return srcSize - 1 - (destSize - 1 - d) / scale;
    const int middleDest = std::max(1, destSize - low - high);
    const int middleSrc = std::max(1, srcSize - lowBorder - highBorder);
    return lowBorder + (d - low) * middleSrc / middleDest;
}

// Pixels outside the sheet are dropped, so a long label may run over the edge. The sheet's own
// alpha is left alone because the background is already opaque.
void BlendPixel(Image& sheet, int x, int y, const uint8_t* src) {
    if (x < 0 || y < 0 || x >= sheet.width || y >= sheet.height) return;
    uint8_t* dst = sheet.At(x, y);
    const int a = src[3];
    for (int c = 0; c < 3; ++c) dst[c] = static_cast<uint8_t>((src[c] * a + dst[c] * (255 - a)) / 255);
}

void Draw(Image& sheet, const Placed& p) {
    const Image& img = p.sprite->image;
    const auto& b = p.sprite->border;  // left, bottom, right, top
    for (int dy = 0; dy < p.height; ++dy) {
        for (int dx = 0; dx < p.width; ++dx) {
            const int sx =
                p.stretched ? SliceSource(dx, p.width, img.width, b[0], b[2], p.scale) : dx / p.scale;
            // Rows count from the top, so the top border, b[3], is the low one here.
            const int sy =
                p.stretched ? SliceSource(dy, p.height, img.height, b[3], b[1], p.scale) : dy / p.scale;
            BlendPixel(sheet, p.x + dx, p.y + dy, img.At(sx, sy));
        }
    }
}

void Label(Image& sheet, int x, int y, const std::string& text) {
    // Shared by all calls and overwritten by each. A quad takes 64 bytes, so 937 fit.
    static char buffer[60000];
    const int quads =
        stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), nullptr, buffer, sizeof buffer);
    const float* v = reinterpret_cast<const float*>(buffer);
    const uint8_t ink[4] = {20, 24, 40, 255};
    for (int q = 0; q < quads; ++q) {
        // Each vertex is x, y, z and a packed colour: four floats.
        const float* quad = v + q * 16;
        // Floats 0 and 1 are the first corner, 8 and 9 the opposite one, which is enough to fill
        // the rectangle.
        const int x0 = static_cast<int>(quad[0]), y0 = static_cast<int>(quad[1]);
        const int x1 = static_cast<int>(quad[8]), y1 = static_cast<int>(quad[9]);
        for (int yy = y0; yy < y1; ++yy) {
            for (int xx = x0; xx < x1; ++xx) BlendPixel(sheet, x + xx, y + yy, ink);
        }
    }
}

/// Lays sprites out in rows from `top`; returns the placements and moves `top` below them.
std::vector<Placed> Flow(const std::vector<const Sprite*>& sprites, int scale, bool stretched, int& top) {
    std::vector<Placed> placed;
    int x = Gap;
    int rowHeight = 0;
    for (const Sprite* s : sprites) {
        int w = s->image.width * scale;
        int h = s->image.height * scale;
        // Unequal factors show how the slicing behaves: 64 x 64 becomes 160 x 96.
        if (stretched) {
            w = w * 5 / 2;
            h = h * 3 / 2;
        }
        // The second test keeps a sprite that is too wide at the start of its row instead of
        // leaving an empty row above it.
        if (x + w > SheetWidth - Gap && x > Gap) {
            x = Gap;
            top += rowHeight + LabelHeight + Gap;
            rowHeight = 0;
        }
        placed.push_back({s, x, top, w, h, scale, stretched});
        // Allows about 6 pixels per character, so a long name under a narrow sprite does not run
        // into the next label.
        x += std::max(w, 6 * static_cast<int>(s->name.size())) + Gap;
        rowHeight = std::max(rowHeight, h);
    }
    // An empty group still moves top down, by 12 + 28 = 40 pixels.
    top += rowHeight + LabelHeight + Gap * 2;
    return placed;
}

}  // namespace

Image ContactSheet(const std::vector<Sprite>& sprites) {
    std::vector<const Sprite*> hd, pixel, hdSliced, pixelSliced;
    for (const Sprite& s : sprites) {
        // A sprite with any nonzero border is shown twice over: plain with its group and again
        // stretched.
        const bool sliced = s.border != std::array<int, 4>{};
        (s.pixelArt ? pixel : hd).push_back(&s);
        if (sliced) (s.pixelArt ? pixelSliced : hdSliced).push_back(&s);
    }
    int top = Gap;
    std::vector<Placed> all;
    for (auto [group, scale, stretched] :
         {std::tuple{&hd, 1, false}, std::tuple{&hdSliced, 1, true}, std::tuple{&pixel, 1, false},
          std::tuple{&pixel, 4, false}, std::tuple{&pixelSliced, 4, true}}) {
        for (const Placed& p : Flow(*group, scale, stretched, top)) all.push_back(p);
    }
    Image sheet(SheetWidth, top);
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x) {
            // Squares of 8 pixels in two tones make transparent areas visible.
            const uint8_t tone = ((x / 8 + y / 8) % 2) ? 0x9A : 0x8A;
            uint8_t* px = sheet.At(x, y);
            px[0] = tone;
            px[1] = static_cast<uint8_t>(tone + 0x0C);
            px[2] = static_cast<uint8_t>(tone + 0x1E);
            px[3] = 255;
        }
    }
    for (const Placed& p : all) {
        Draw(sheet, p);
        Label(sheet, p.x, p.y + p.height + 2, p.sprite->name);
    }
    return sheet;
}
