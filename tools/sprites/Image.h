#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

/// 8-bit straight-alpha RGBA pixels, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Image() = default;
    Image(int width, int height)
        : width(width), height(height), rgba(static_cast<size_t>(width) * height * 4) {}

    uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

/// Writes the image as a PNG; throws std::runtime_error on failure.
void WritePng(const std::filesystem::path& path, const Image& image);

/// Gives fully transparent pixels the colour of their visible neighbours (alpha stays 0), so linear
/// filtering does not pull a dark fringe into anti-aliased edges.
void BleedEdges(Image& image);
