#include "engine/platform/Screenshot.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace lf {

bool WritePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        error = "no picture to write";
        return false;
    }
    // Top row first for the file; alpha forced opaque (the view has no meaningful alpha).
    std::vector<uint8_t> rows(size_t(width) * size_t(height) * 4);
    const size_t stride = size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = &rgba[size_t(height - 1 - y) * stride];
        uint8_t* dst = &rows[size_t(y) * stride];
        std::memcpy(dst, src, stride);
        for (size_t x = 3; x < stride; x += 4) dst[x] = 255;
    }
    errno = 0;
    if (!stbi_write_png(file.c_str(), width, height, 4, rows.data(), int(stride))) {
        error = "cannot write " + file + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

}  // namespace lf
