// Draws the shop icons of every skin into the content folder: HD ones as UI/Skins/skin_<id> and
// pixel art ones as SkinIcon/skin_<position>, each a PNG with a sprite descriptor beside it.
//   lf_skinicons CONTENT_DIR [--sheet FILE] [--expect COUNT]
// --sheet also writes a contact sheet for review; --expect fails unless the catalogue has exactly
// COUNT skins (the build lists its outputs by that count).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "SkinIcons.h"
#include "SpriteFile.h"

namespace {

struct Options {
    std::filesystem::path dir;
    std::string sheet;
    int expected = -1;
};

Options Parse(int argc, char** argv) {
    Options options;
    if (argc < 2) throw std::invalid_argument("no content folder given");
    options.dir = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--sheet" && i + 1 < argc) {
            options.sheet = argv[++i];
        } else if (arg == "--expect" && i + 1 < argc) {
            const std::string count = argv[++i];
            size_t used = 0;
            try {
                options.expected = std::stoi(count, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used != count.size() || options.expected < 0)
                throw std::invalid_argument("--expect needs a count, not " + count);
        } else {
            throw std::invalid_argument("unknown argument " + arg);
        }
    }
    return options;
}

/// Half size by averaging 2 x 2 blocks (weighted by alpha): how the icon looks shown at 96 px.
Image Half(const Image& image) {
    Image half(image.width / 2, image.height / 2);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const uint8_t* p = image.At(2 * x + dx, 2 * y + dy);
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
                    sum[3] += p[3];
                }
            }
            uint8_t* out = half.At(x, y);
            for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(sum[3] ? sum[c] / sum[3] : 0);
            out[3] = static_cast<uint8_t>(sum[3] / 4);
        }
    }
    return half;
}

/// The review sheet: every HD icon at its own size and at 96 px, every pixel icon at 1x and 4x,
/// labelled with the skin's name.
Image Sheet(const std::vector<Sprite>& hd, const std::vector<Sprite>& pixel) {
    std::vector<Sprite> labelled;
    const auto& skins = AllSkins();
    for (size_t i = 0; i < hd.size(); ++i) labelled.push_back({skins[i].name, hd[i].image, {}, false});
    for (size_t i = 0; i < hd.size(); ++i)
        labelled.push_back({std::string(skins[i].name) + " 96", Half(hd[i].image), {}, false});
    for (size_t i = 0; i < pixel.size(); ++i) labelled.push_back({skins[i].name, pixel[i].image, {}, true});
    return ContactSheet(labelled);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options options = Parse(argc, argv);
        const auto& skins = AllSkins();
        if (options.expected >= 0 && static_cast<int>(skins.size()) != options.expected) {
            throw std::logic_error("the catalogue has " + std::to_string(skins.size()) +
                                   " skins, the build expects " + std::to_string(options.expected));
        }
        std::vector<Sprite> hd;
        std::vector<Sprite> pixel;
        for (size_t i = 0; i < skins.size(); ++i) {
            hd.push_back(HdSkinIcon(skins[i]));
            pixel.push_back(PixelSkinIcon(skins[i], static_cast<int>(i)));
        }
        const std::filesystem::path hdDir = options.dir / "UI" / "Skins";
        const std::filesystem::path pixelDir = options.dir / "SkinIcon";
        std::filesystem::create_directories(hdDir);
        std::filesystem::create_directories(pixelDir);
        for (const Sprite& s : hd) WriteSprite(hdDir, s);
        for (const Sprite& s : pixel) WriteSprite(pixelDir, s);
        if (!options.sheet.empty()) WritePng(options.sheet, Sheet(hd, pixel));
        std::printf("lf_skinicons: %zu skins, HD in %s, pixel art in %s\n", skins.size(),
                    hdDir.string().c_str(), pixelDir.string().c_str());
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr,
                     "lf_skinicons: %s\nusage: lf_skinicons CONTENT_DIR [--sheet FILE] [--expect COUNT]\n",
                     e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lf_skinicons: %s\n", e.what());
        return 1;
    }
    return 0;
}
