// The skin shop icons in the assembled content folder: every skin has an HD and a pixel art icon
// whose descriptor parses and names a loadable texture; each icon stands clear on a transparent
// background and wears its own skin's body colour; the pixel icons keep a small palette.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

/// Body colours of the skins in shop order (docs/skins.md); HD icons go by id, pixel icons by
/// position, and the two orders are the same.
constexpr std::array<uint32_t, 10> Bodies = {0xF28C28, 0x2E86DE, 0x7BC043, 0xB33771, 0xF9CA24,
                                             0x1ABC9C, 0xE74C3C, 0xECF0F1, 0x34495E, 0x6C3483};

struct IconSet {
    const char* folder;
    const char* filter;
    int minSize;
    int maxSize;
};
constexpr IconSet Hd{"UI/Skins", "linear", 128, 256};
constexpr IconSet Pixel{"SkinIcon", "nearest", 16, 48};

struct Texture {
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> rgba{nullptr, stbi_image_free};

    const unsigned char* At(int x, int y) const {
        return rgba.get() + (static_cast<size_t>(y) * width + x) * 4;
    }
};

std::filesystem::path IconPath(const IconSet& set, int skin, const char* extension) {
    return std::filesystem::path(LF_CONTENT_DIR) / set.folder / ("skin_" + std::to_string(skin) + extension);
}

Texture Load(const IconSet& set, int skin) {
    Texture t;
    const std::filesystem::path path = IconPath(set, skin, ".png");
    int channels = 0;
    t.rgba.reset(stbi_load(path.string().c_str(), &t.width, &t.height, &channels, 4));
    EXPECT_TRUE(t.rgba) << path << ": " << stbi_failure_reason();
    EXPECT_EQ(channels, 4) << path << " is not RGBA";
    return t;
}

/// Share of the opaque pixels within a small distance of `rgb`.
float ShareNear(const Texture& t, uint32_t rgb) {
    int opaque = 0;
    int near = 0;
    for (int y = 0; y < t.height; ++y) {
        for (int x = 0; x < t.width; ++x) {
            const unsigned char* p = t.At(x, y);
            if (p[3] != 255) continue;
            ++opaque;
            const int d = std::max({std::abs(p[0] - static_cast<int>(rgb >> 16 & 0xFF)),
                                    std::abs(p[1] - static_cast<int>(rgb >> 8 & 0xFF)),
                                    std::abs(p[2] - static_cast<int>(rgb & 0xFF))});
            if (d <= 24) ++near;
        }
    }
    return opaque ? static_cast<float>(near) / opaque : 0.0f;
}

TEST(SkinIcons, EverySkinHasBothIconsWithDescriptors) {
    for (const IconSet& set : {Hd, Pixel}) {
        for (int skin = 0; skin < static_cast<int>(Bodies.size()); ++skin) {
            SCOPED_TRACE(IconPath(set, skin, ".sprite.json").string());
            std::ifstream in(IconPath(set, skin, ".sprite.json"));
            ASSERT_TRUE(in) << "descriptor is missing";
            const nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
            ASSERT_TRUE(d.is_object()) << "descriptor does not parse";
            EXPECT_EQ(d.value("texture", ""), "skin_" + std::to_string(skin) + ".png");
            EXPECT_EQ(d.value("filter", ""), set.filter);
            EXPECT_EQ(d.value("pixelsPerUnit", 0), 100);
            EXPECT_EQ(d.value("border", nlohmann::json()), nlohmann::json::array({0, 0, 0, 0}));
            const Texture t = Load(set, skin);
            ASSERT_TRUE(t.rgba);
            EXPECT_EQ(t.width, t.height);
            EXPECT_GE(t.width, set.minSize);
            EXPECT_LE(t.width, set.maxSize);
        }
    }
}

TEST(SkinIcons, StandCentredOnATransparentBackground) {
    for (const IconSet& set : {Hd, Pixel}) {
        for (int skin = 0; skin < static_cast<int>(Bodies.size()); ++skin) {
            SCOPED_TRACE(IconPath(set, skin, ".png").string());
            const Texture t = Load(set, skin);
            ASSERT_TRUE(t.rgba);
            for (auto [x, y] :
                 {std::pair{0, 0}, {t.width - 1, 0}, {0, t.height - 1}, {t.width - 1, t.height - 1}})
                EXPECT_EQ(t.At(x, y)[3], 0) << "corner " << x << ", " << y << " is not transparent";
            int opaque = 0;
            double sumX = 0;
            double sumY = 0;
            for (int y = 0; y < t.height; ++y) {
                for (int x = 0; x < t.width; ++x) {
                    if (t.At(x, y)[3] < 128) continue;
                    ++opaque;
                    sumX += x + 0.5;
                    sumY += y + 0.5;
                }
            }
            // The figure fills a good part of the icon without flooding it, and its weight sits in
            // the middle (a tie or a brim may reach out to one side).
            const float coverage = static_cast<float>(opaque) / (t.width * t.height);
            EXPECT_GT(coverage, 0.2f);
            EXPECT_LT(coverage, 0.7f);
            ASSERT_GT(opaque, 0);
            EXPECT_NEAR(sumX / opaque, t.width * 0.5, t.width * 0.06);
            EXPECT_NEAR(sumY / opaque, t.height * 0.5, t.height * 0.12);
        }
    }
}

TEST(SkinIcons, EachWearsItsOwnBodyColour) {
    for (const IconSet& set : {Hd, Pixel}) {
        for (int skin = 0; skin < static_cast<int>(Bodies.size()); ++skin) {
            SCOPED_TRACE(IconPath(set, skin, ".png").string());
            const Texture t = Load(set, skin);
            ASSERT_TRUE(t.rgba);
            const float own = ShareNear(t, Bodies[skin]);
            EXPECT_GT(own, 0.2f);
            // More of its own colour than of any other skin's: icons in the right files.
            for (int other = 0; other < static_cast<int>(Bodies.size()); ++other) {
                if (other == skin) continue;
                EXPECT_GT(own, ShareNear(t, Bodies[other])) << "skin " << other << "'s colour";
            }
        }
    }
}

TEST(SkinIcons, PixelIconsShareASmallPaletteWithHardEdges) {
    std::set<uint32_t> colours;
    for (int skin = 0; skin < static_cast<int>(Bodies.size()); ++skin) {
        const Texture t = Load(Pixel, skin);
        ASSERT_TRUE(t.rgba) << skin;
        int soft = 0;
        for (int y = 0; y < t.height; ++y) {
            for (int x = 0; x < t.width; ++x) {
                const unsigned char* p = t.At(x, y);
                if (p[3] != 0 && p[3] != 255) ++soft;
                if (p[3] != 0) colours.insert(static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2]);
            }
        }
        EXPECT_EQ(soft, 0) << "skin " << skin << " has translucent pixels";
    }
    // Smoothed or blended edges would add a tint of every colour they touch.
    EXPECT_LE(colours.size(), 32u);
}

}  // namespace
