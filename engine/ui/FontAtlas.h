#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace lf {

/// A texture that glyph bitmaps are packed into on shelves, growing on demand: white RGB with
/// the glyph's coverage in alpha. Places never move when it grows, only the texture's size and
/// version change, so cached atlas positions stay valid (UVs are taken after all placements of
/// a frame).
class FontAtlas {
public:
    explicit FontAtlas(Texture::Filter filter);

    /// Copies a `w` x `h` coverage bitmap (rows top-down) into the atlas; `x`, `y` receive the
    /// lower-left corner of the place. False when even the largest atlas is full.
    bool Add(int w, int h, const uint8_t* coverage, int& x, int& y);
    /// Empties the atlas (keeps its size); every earlier place is gone.
    void Clear();

    /// The texture the renderer samples.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    /// Largest side the atlas grows to, in pixels.
    static constexpr int kMaxSize = 4096;

private:
    struct Shelf {
        int y, height, x;
    };
    bool Place(int w, int h, int& x, int& y);
    bool Grow(int minWidth);

    std::shared_ptr<Texture> texture_;
    std::vector<Shelf> shelves_;
    int top_ = 0;  // first free row above the shelves
};

}  // namespace lf
