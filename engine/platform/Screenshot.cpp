#include "engine/platform/Screenshot.h"

#include <stb_image_write.h>

#include <fcntl.h>
#include <unistd.h>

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
    // Encoded in memory and written here, so that every write error is seen (the library's own
    // file writer ignores them: a full disk gave a truncated file and success).
    std::vector<unsigned char> png;
    auto append = [](void* out, void* data, int size) {
        auto* bytes = static_cast<unsigned char*>(data);
        static_cast<std::vector<unsigned char>*>(out)->insert(
            static_cast<std::vector<unsigned char>*>(out)->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rows.data(), int(stride))) {
        error = "cannot encode " + file;
        return false;
    }
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + file + ": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < png.size()) {
        ssize_t n = ::write(fd, png.data() + done, png.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "cannot write " + file + ": " + std::strerror(n < 0 ? errno : EIO);
            ::close(fd);
            return false;
        }
        done += size_t(n);
    }
    if (::close(fd) != 0) {
        error = "cannot write " + file + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace lf
