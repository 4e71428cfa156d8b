/*
 * Packs glyph coverage bitmaps into one RGBA texture. Add asks Place for a spot, lets Grow enlarge
 * the texture until one is found or the size limit is hit, then writes the alpha bytes. The shelf
 * list and top_ record the space taken, so they are reset together with the pixels, and each pixel
 * change raises the texture's version.
 */
#include "engine/ui/FontAtlas.h"

#include <algorithm>
#include <cstring>

namespace lf {

namespace {
constexpr int kStartSize = 256;
constexpr int kPad = 1;  // empty pixels between glyphs, so linear sampling never bleeds
}  // namespace

FontAtlas::FontAtlas(Texture::Filter filter) : texture_(std::make_shared<Texture>()) {
    texture_->filter = filter;
    texture_->dynamic = true;  // glyphs are added after the first upload
    texture_->width = kStartSize;
    texture_->height = kStartSize;
    Clear();
}

void FontAtlas::Clear() {
    // Sized from the texture's width and height, so the constructor must set those before calling
    // Clear.
    texture_->pixels.assign(size_t(texture_->width) * size_t(texture_->height) * 4, 0);
    for (size_t i = 0; i < texture_->pixels.size(); i += 4)
        texture_->pixels[i] = texture_->pixels[i + 1] = texture_->pixels[i + 2] = 255;
    shelves_.clear();
    top_ = 0;
    ++texture_->version;
}

bool FontAtlas::Place(int w, int h, int& x, int& y) {
    // The padding counts towards the fit: a padded height of 20 accepts shelves 20 to 28 high (20
    // + 20/3 + 2), and the first match wins.
    const int pw = w + kPad, ph = h + kPad;
    // The lowest shelf that fits without wasting much height.
    for (Shelf& s : shelves_)
        if (s.height >= ph && s.height <= ph + ph / 3 + 2 && s.x + pw <= texture_->width) {
            x = s.x, y = s.y;
            s.x += pw;
            return true;
        }
    if (pw > texture_->width || top_ + ph > texture_->height) return false;
    shelves_.push_back(Shelf{top_, ph, pw});
    x = 0, y = top_;
    top_ += ph;
    return true;
}

bool FontAtlas::Grow(int minWidth) {
    Texture& t = *texture_;
    int nw = t.width, nh = t.height;
    // A bitmap too wide for the texture forces the width up; otherwise the sides double in turn,
    // 256x256 to 256x512 to 512x512.
    if (minWidth > nw)
        while (nw < minWidth) nw *= 2;
    else if (nh <= nw)
        nh *= 2;
    else
        nw *= 2;
    if (nw > kMaxSize || nh > kMaxSize) return false;
    std::vector<uint8_t> px(size_t(nw) * size_t(nh) * 4, 0);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
    // Rows are bottom-up and shelves grow upwards, so every place keeps its coordinates.
    for (int row = 0; row < t.height; ++row)
        std::memcpy(&px[size_t(row) * size_t(nw) * 4], &t.pixels[size_t(row) * size_t(t.width) * 4],
                    size_t(t.width) * 4);
    t.width = nw, t.height = nh;
    t.pixels = std::move(px);
    ++t.version;
    return true;
}

bool FontAtlas::Add(int w, int h, const uint8_t* coverage, int& x, int& y) {
    while (!Place(w, h, x, y))
        if (!Grow(w + kPad)) return false;
    Texture& t = *texture_;
    for (int r = 0; r < h; ++r) {
        // Flips the rows: the first coverage row lands on y + h - 1, the top of the place.
        uint8_t* dst = &t.pixels[(size_t(y + h - 1 - r) * size_t(t.width) + size_t(x)) * 4];
        for (int c = 0; c < w; ++c) dst[c * 4 + 3] = coverage[size_t(r) * size_t(w) + size_t(c)];
    }
    ++t.version;
    return true;
}

}  // namespace lf
