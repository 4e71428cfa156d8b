/*
 * Makes sprites either from a texture already in memory or from a JSON description naming a PNG
 * beside it. LoadFile checks the description as it reads and throws a ContentError with the file's
 * name and the JSON path of the bad value, so a caller never receives a half-filled sprite.
 * RegisterSpriteLoader ties that function to the ".sprite.json" suffix in Resources.
 */
#include "engine/ui/Sprite.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/ui/TextureLoader.h"
#include "engine/ui/UiLoaders.h"

namespace lf {

// The part after the last slash: "ui/icons/star" gives "star", and a path without a slash is
// returned whole.
std::string Sprite::name() const {
    const std::string& p = resourcePath();
    size_t slash = p.find_last_of('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

glm::vec2 Sprite::size() const {
    return texture ? glm::vec2(texture->width, texture->height) : glm::vec2(0.0f);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, glm::vec4 border,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    // Must read the filter before the next line moves the pointer away and leaves `texture` null.
    s->filter = texture ? texture->filter : Texture::Filter::Linear;
    s->texture = std::move(texture);
    s->border = border;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

std::shared_ptr<Sprite> Sprite::LoadFile(const std::filesystem::path& file) {
    const std::string name = Resources::DisplayName(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(name, "", "cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json j = PrefabReader::Parse(text.str(), name);
    if (!j.is_object()) throw ContentError(name, "", "expected a sprite object {\"texture\": ...}");
    // Rejecting unknown keys makes a misspelt optional key an error instead of silently leaving
    // its default in place.
    for (auto& [key, value] : j.items())
        if (key != "texture" && key != "border" && key != "pixelsPerUnit" && key != "filter")
            throw ContentError(name, "/" + key, "unknown key '" + key + "'");

    auto sprite = std::make_shared<Sprite>();
    // Read ahead of the texture because LoadPng takes the filter as an argument.
    if (j.contains("filter")) {
        const auto& f = j["filter"];
        if (f == "linear")
            sprite->filter = Texture::Filter::Linear;
        else if (f == "nearest")
            sprite->filter = Texture::Filter::Nearest;
        else
            throw ContentError(name, "/filter", "expected \"linear\" or \"nearest\"");
    }
    if (j.contains("pixelsPerUnit")) {
        const auto& p = j["pixelsPerUnit"];
        // The type test comes first so that get<float>() is not reached for a non-number, which
        // would throw the JSON library's own error without the content path.
        if (!p.is_number() || p.get<float>() <= 0.0f)
            throw ContentError(name, "/pixelsPerUnit", "expected a positive number");
        sprite->pixelsPerUnit = p.get<float>();
    }
    if (!j.contains("texture") || !j["texture"].is_string())
        throw ContentError(name, "/texture", "expected the PNG file name, relative to the sprite file");
    std::filesystem::path png = file.parent_path() / j["texture"].get<std::string>();
    if (!std::filesystem::is_regular_file(png))
        throw ContentError(name, "/texture",
                           "no image '" + j["texture"].get<std::string>() + "' next to the sprite");
    sprite->texture = TextureLoader::LoadPng(png, sprite->filter, name, "/texture");
    // Handled after the texture is loaded, since the last check needs its width and height.
    if (j.contains("border")) {
        const auto& b = j["border"];
        if (!b.is_array() || b.size() != 4)
            throw ContentError(name, "/border", "expected [left, bottom, right, top] in pixels");
        for (size_t i = 0; i < 4; ++i) {
            if (!b[i].is_number() || b[i].get<float>() < 0.0f)
                throw ContentError(name, "/border/" + std::to_string(i), "expected a number of pixels >= 0");
            sprite->border[int(i)] = b[i].get<float>();
        }
        // Opposite borders may meet but not overlap: on a texture 64 wide, left 32 and right 32
        // pass, while 40 and 30 add up to 70 and are refused.
        if (sprite->border.x + sprite->border.z > float(sprite->texture->width) ||
            sprite->border.y + sprite->border.w > float(sprite->texture->height))
            throw ContentError(name, "/border", "the border is larger than the texture");
    }
    return sprite;
}

void RegisterSpriteLoader() {
    Resources::RegisterLoader(typeid(Sprite), ".sprite.json",
                              [](const std::filesystem::path& file, const std::string&) {
                                  return std::static_pointer_cast<Asset>(Sprite::LoadFile(file));
                              });
}

}  // namespace lf
