#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/render/Texture.h"

namespace lf {

/// A UI picture: a texture with a nine-slice border, read from ".sprite.json":
///   {"texture": "<png relative to the json>", "border": [left, bottom, right, top],
///    "pixelsPerUnit": 100, "filter": "linear" | "nearest"}
/// Only "texture" is required. A border of zeros means the sprite is not sliced.
class Sprite : public Asset {
public:
    /// The picture (never null for a loaded sprite).
    std::shared_ptr<Texture> texture;
    /// Nine-slice border in texture pixels: left, bottom, right, top; default 0.
    glm::vec4 border{0.0f};
    /// Texture pixels per 100 UI units at the reference size, default 100 (one pixel, one unit).
    float pixelsPerUnit = 100.0f;
    /// Sampling the sprite asks for; the pixel style samples every sprite with nearest.
    Texture::Filter filter = Texture::Filter::Linear;

    /// The sprite's name: its file name without the extension ("btn_green").
    std::string name() const;
    /// Size in texture pixels.
    glm::vec2 size() const;
    /// True when any border is set.
    bool hasBorder() const { return border != glm::vec4(0.0f); }

    /// A sprite over a texture made in code (screenshots, tools).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture,
                                          glm::vec4 border = glm::vec4(0.0f), float pixelsPerUnit = 100.0f);
    /// Reads a ".sprite.json" file; bad content throws ContentError with the JSON path.
    static std::shared_ptr<Sprite> LoadFile(const std::filesystem::path& file);
};

}  // namespace lf
