// Draws the UI sprites of both art sets into <content>/UI/Sprites/, each as a PNG with a
// descriptor beside it. With --sheet it also writes a contact sheet of everything for review.
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "ContactSheet.h"
#include "SpriteFile.h"
#include "SpriteSets.h"

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--sheet") == 0)) {
        std::fprintf(stderr, "usage: %s SPRITE_DIR [--sheet SHEET.png]\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path dir = argv[1];
        std::filesystem::create_directories(dir);
        const std::vector<Sprite> sprites = AllSprites();
        std::set<std::string> names;
        for (const Sprite& s : sprites) {
            if (!names.insert(s.name).second) throw std::logic_error("two sprites named " + s.name);
            WriteSprite(dir, s);
        }
        if (argc == 4) WritePng(argv[3], ContactSheet(sprites));
        std::printf("lf_sprites: %zu sprites in %s\n", sprites.size(), dir.string().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lf_sprites: %s\n", e.what());
        return 1;
    }
    return 0;
}
