/*
 * Writes a sprite's image and then a one-line JSON descriptor that points to it.
 */
#include "SpriteFile.h"

#include <fstream>
#include <stdexcept>

void WriteSprite(const std::filesystem::path& dir, const Sprite& sprite) {
    WritePng(dir / (sprite.name + ".png"), sprite.image);
    const std::filesystem::path descriptor = dir / (sprite.name + ".sprite.json");
    std::ofstream out(descriptor);
    const auto& b = sprite.border;
    out << "{\"texture\": \"" << sprite.name << ".png\", \"border\": [" << b[0] << ", " << b[1] << ", "
        << b[2] << ", " << b[3] << "], \"pixelsPerUnit\": 100, \"filter\": \""
        << (sprite.pixelArt ? "nearest" : "linear") << "\"}\n";
    // A failed stream stays failed and ignores later output, so one check covers opening and
    // writing.
    if (!out) throw std::runtime_error("cannot write " + descriptor.string());
}
