// Loads ".png" files as Textures (RGBA8, rows bottom-up as GL expects).
#include <stb_image.h>

#include <cstring>

#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/render/RenderLoaders.h"
#include "engine/render/Texture.h"

namespace lf {

namespace {

std::shared_ptr<Asset> LoadPng(const std::filesystem::path& file, const std::string&) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb convert to RGBA whatever the file holds; `channels` receives the
    // file's own count and is not used.
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        throw ContentError(
            Resources::DisplayName(file), "",
            std::string("cannot decode PNG: ") + (why && *why ? why : "damaged or cut-off file"));
    }
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    t->pixels.resize(size_t(w) * size_t(h) * 4);
    const size_t row = size_t(w) * 4;
    // stb returns the top row first, so rows are copied in reverse: with h = 3, source row 0 lands
    // in row 2 and row 2 in row 0. The size_t casts keep the offsets from overflowing int on large
    // images.
    for (int y = 0; y < h; ++y) std::memcpy(&t->pixels[size_t(h - 1 - y) * row], data + size_t(y) * row, row);
    stbi_image_free(data);
    return t;
}

}  // namespace

void RegisterTextureLoader() {
    Resources::RegisterLoader(typeid(Texture), ".png", LoadPng);
}

}  // namespace lf
