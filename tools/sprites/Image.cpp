/*
 * Saves RGBA images as PNG and prepares their transparent pixels for filtering. BleedEdges changes
 * only colour and works in place, so it has to run before WritePng if the file is to contain its
 * result.
 */
#include "Image.h"

#include <stb_image_write.h>

#include <stdexcept>

void WritePng(const std::filesystem::path& path, const Image& image) {
    // The last argument is the row stride in bytes: rows are packed, four bytes per pixel. stb
    // returns 0 on failure.
    if (!stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void BleedEdges(Image& image) {
    // A few rings are enough: filtering reads only the next texel.
    for (int pass = 0; pass < 3; ++pass) {
        // Reading from a copy keeps each pass to one ring; otherwise colour would smear along the
        // scan direction.
        Image before = image;
        std::vector<bool> filled(static_cast<size_t>(image.width) * image.height);
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const size_t i = static_cast<size_t>(y) * image.width + x;
                // Pixels coloured by an earlier pass still have alpha 0, so the colour test is
                // what lets the next ring grow from them.
                filled[i] =
                    before.At(x, y)[3] > 0 || (before.At(x, y)[0] | before.At(x, y)[1] | before.At(x, y)[2]);
            }
        }
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (filled[static_cast<size_t>(y) * image.width + x]) continue;
                int sum[3] = {0, 0, 0};
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
                        if (!filled[static_cast<size_t>(ny) * image.width + nx]) continue;
                        for (int c = 0; c < 3; ++c) sum[c] += before.At(nx, ny)[c];
                        ++count;
                    }
                }
                if (count == 0) continue;
                // Plain average of up to eight neighbours, rounded down: reds of 200 and 101 give
                // 150.
                for (int c = 0; c < 3; ++c) image.At(x, y)[c] = static_cast<uint8_t>(sum[c] / count);
            }
        }
    }
}
