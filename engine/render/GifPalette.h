#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lf {

/// A palette of at most 256 colours for a run of RGBA8 frames, and the lookup that maps a pixel
/// to its index. Frames with at most 256 distinct colours (the pixel art set, whose palette pass
/// leaves a few dozen) keep them exactly; otherwise a median cut over a 5-bit-per-channel
/// histogram of the frames picks them. Pixels map to the nearest colour with no dithering, so
/// flat areas stay flat.
class GifPalette {
public:
    /// Most colours a palette holds (a GIF colour table).
    static constexpr int kMaxColors = 256;

    /// Builds the palette from every frame (RGBA8, any row order; each `pixels` values long).
    static GifPalette Build(const std::vector<const uint8_t*>& frames, size_t pixels);

    /// The colours, RGB.
    const std::vector<std::array<uint8_t, 3>>& colors() const { return colors_; }
    /// Index of the colour an RGBA8 pixel maps to.
    uint8_t IndexOf(const uint8_t* rgba) const;

private:
    std::vector<std::array<uint8_t, 3>> colors_;
    /// Exact colours (packed 0xRRGGBB) with their indices, sorted, when the frames had few.
    std::vector<std::pair<uint32_t, uint8_t>> exact_;
    /// Nearest index per 5-bit-per-channel bin, for the median-cut palette.
    std::vector<uint8_t> binIndex_;
};

}  // namespace lf
