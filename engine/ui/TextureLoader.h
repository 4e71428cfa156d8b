#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace lf {

/// Image files as textures (RGBA8, rows bottom-up) for sprites, whose errors name the sprite
/// file. (Resources::Load<Texture> of a ".png" goes through the renderer's loader.)
class TextureLoader {
public:
    /// Reads a PNG (or any image stb_image reads) into a texture with `filter`. Throws
    /// ContentError naming `displayName` and `jsonPath` when the file cannot be read.
    static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& file, Texture::Filter filter,
                                            const std::string& displayName, const std::string& jsonPath = "");
};

}  // namespace lf
