/*
 * Decodes an image file with stb_image into a new texture, flipping its rows, and reports a failed
 * read as a ContentError.
 */
#include "engine/ui/TextureLoader.h"

#include <stb_image.h>

#include <cstring>

#include "engine/assets/ContentError.h"

namespace lf {

std::shared_ptr<Texture> TextureLoader::LoadPng(const std::filesystem::path& file, Texture::Filter filter,
                                                const std::string& displayName, const std::string& jsonPath) {
    int w = 0, h = 0, n = 0;
    // The 4 forces RGBA output whatever the file holds; n only receives the file's own channel
    // count.
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        throw ContentError(displayName, jsonPath,
                           "cannot read image '" + file.filename().string() +
                               "': " + (why && *why ? why : "damaged or cut-off file"));
    }
    auto tex = std::make_shared<Texture>();
    tex->width = w;
    tex->height = h;
    tex->filter = filter;
    tex->pixels.resize(size_t(w) * size_t(h) * 4);
    // stb_image gives rows top-down; textures keep them bottom-up (GL order).
    const size_t row = size_t(w) * 4;
    // Source row 0 lands in row h - 1.
    for (int y = 0; y < h; ++y)
        std::memcpy(&tex->pixels[size_t(h - 1 - y) * row], data + size_t(y) * row, row);
    // The pixels have been copied, so the decoder's buffer can go.
    stbi_image_free(data);
    return tex;
}

}  // namespace lf
