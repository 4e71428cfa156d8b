// Draws the UI sprites of both art sets into <content>/UI/Sprites/, each as a PNG with a
// descriptor beside it.
//   lf_sprites DIR [--sheet FILE] [--expect NAME...]
// --sheet also writes a contact sheet of everything for review; --expect fails unless the sprites
// drawn are exactly NAME and NAME_ios for the names given (the build lists its outputs that way).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "SpriteFile.h"
#include "SpriteSets.h"

namespace {

struct Options {
    std::filesystem::path dir;
    std::string sheet;
    bool expect = false;
    std::set<std::string> expected;
};

Options Parse(int argc, char** argv) {
    Options options;
    if (argc < 2) throw std::invalid_argument("no output folder given");
    options.dir = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--sheet" && i + 1 < argc) {
            options.sheet = argv[++i];
        } else if (arg == "--expect") {
            options.expect = true;
            while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) {
                options.expected.insert(argv[++i]);
                options.expected.insert(std::string(argv[i]) + "_ios");
            }
        } else {
            throw std::invalid_argument("unknown argument " + arg);
        }
    }
    return options;
}

void CheckNames(const std::vector<Sprite>& sprites, const Options& options) {
    std::set<std::string> names;
    for (const Sprite& s : sprites) {
        if (!names.insert(s.name).second) throw std::logic_error("two sprites are named " + s.name);
    }
    if (!options.expect) return;
    for (const std::string& name : names) {
        if (!options.expected.count(name)) throw std::logic_error(name + " is drawn but not expected");
    }
    for (const std::string& name : options.expected) {
        if (!names.count(name)) throw std::logic_error(name + " is expected but not drawn");
    }
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = Parse(argc, argv);
        const std::vector<Sprite> sprites = AllSprites();
        CheckNames(sprites, options);
        std::filesystem::create_directories(options.dir);
        for (const Sprite& s : sprites) WriteSprite(options.dir, s);
        if (!options.sheet.empty()) WritePng(options.sheet, ContactSheet(sprites));
        std::printf("lf_sprites: %zu sprites in %s\n", sprites.size(), options.dir.string().c_str());
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "lf_sprites: %s\nusage: lf_sprites DIR [--sheet FILE] [--expect NAME...]\n",
                     e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lf_sprites: %s\n", e.what());
        return 1;
    }
    return 0;
}
