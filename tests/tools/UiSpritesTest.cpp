// The drawn UI sprites in the assembled content folder: every sprite the UI uses exists in both art
// sets, its descriptor parses and names a loadable texture, its nine-slice borders fit; the pixel
// set keeps its small palette and the HD set its anti-aliased edges.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

std::filesystem::path SpriteDir() {
    return std::filesystem::path(LF_CONTENT_DIR) / "UI" / "Sprites";
}

/// Every sprite the UI uses, in HD and as pixel art ("_ios").
std::vector<std::string> AllNames() {
    static const char* const Names[] = {
        "btn_enable",    "btn_disable",     "btn_blue",         "btn_orange",       "panel",
        "panel_header",  "toast",           "gold_bg",          "cell_bg",          "cell_selected",
        "bar_bg",        "bar_fill",        "video_enable",     "video_disable",    "money_enable",
        "money_disable", "bigmoney_enable", "bigmoney_disable", "free_enable",      "free_disable",
        "coin",          "red_dot",         "toggle_on",        "toggle_off",       "check",
        "icon_settings", "icon_shop",       "icon_restart",     "icon_more",        "icon_close",
        "icon_sound_on", "icon_sound_off",  "icon_vibrate_on",  "icon_vibrate_off", "spinner",
        "wheel",         "wheel_pointer"};
    std::vector<std::string> names;
    for (const char* name : Names) {
        names.push_back(name);
        names.push_back(std::string(name) + "_ios");
    }
    return names;
}

bool IsPixelArt(const std::string& name) {
    return name.size() > 4 && name.ends_with("_ios");
}

std::string BaseName(const std::string& name) {
    return IsPixelArt(name) ? name.substr(0, name.size() - 4) : name;
}

/// The sprites the UI stretches, which therefore must be nine-sliced.
const std::set<std::string> Sliced = {"btn_enable", "btn_disable",   "btn_blue", "btn_orange",
                                      "panel",      "panel_header",  "toast",    "gold_bg",
                                      "cell_bg",    "cell_selected", "bar_bg",   "bar_fill"};

struct Texture {
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> rgba{nullptr, stbi_image_free};

    const unsigned char* At(int x, int y) const {
        return rgba.get() + (static_cast<size_t>(y) * width + x) * 4;
    }
};

Texture Load(const std::filesystem::path& path) {
    Texture t;
    int channels = 0;
    t.rgba.reset(stbi_load(path.string().c_str(), &t.width, &t.height, &channels, 4));
    EXPECT_TRUE(t.rgba) << path << ": " << stbi_failure_reason();
    EXPECT_EQ(channels, 4) << path << " is not RGBA";
    return t;
}

nlohmann::json Descriptor(const std::string& name) {
    std::ifstream in(SpriteDir() / (name + ".sprite.json"));
    EXPECT_TRUE(in) << name << ".sprite.json is missing";
    return nlohmann::json::parse(in, nullptr, false);
}

class SpriteFiles : public testing::TestWithParam<std::string> {};

TEST_P(SpriteFiles, DescriptorNamesALoadableTextureAndItsFilter) {
    const std::string& name = GetParam();
    const nlohmann::json d = Descriptor(name);
    ASSERT_TRUE(d.is_object()) << "descriptor does not parse";
    ASSERT_TRUE(d["texture"].is_string());
    EXPECT_EQ(d["texture"], name + ".png");
    EXPECT_EQ(d["pixelsPerUnit"], 100);
    EXPECT_EQ(d["filter"], IsPixelArt(name) ? "nearest" : "linear");
    const Texture t = Load(SpriteDir() / d["texture"].get<std::string>());
    EXPECT_GT(t.width, 0);
    EXPECT_GT(t.height, 0);
}

TEST_P(SpriteFiles, NineSliceBordersFitInsideTheTexture) {
    const std::string& name = GetParam();
    const nlohmann::json d = Descriptor(name);
    ASSERT_TRUE(d.is_object() && d["border"].is_array() && d["border"].size() == 4u);
    std::vector<int> b;
    for (const auto& v : d["border"]) {
        ASSERT_TRUE(v.is_number_integer());
        EXPECT_GE(v.get<int>(), 0);
        b.push_back(v.get<int>());
    }
    const Texture t = Load(SpriteDir() / (name + ".png"));
    ASSERT_TRUE(t.rgba);
    // left + right and bottom + top leave at least one stretchable pixel in the middle.
    EXPECT_LT(b[0] + b[2], t.width);
    EXPECT_LT(b[1] + b[3], t.height);
    const bool sliced = b != std::vector<int>{0, 0, 0, 0};
    EXPECT_EQ(sliced, Sliced.count(BaseName(name)) == 1) << "nine-sliced or not, against the UI's needs";
}

INSTANTIATE_TEST_SUITE_P(UI, SpriteFiles, testing::ValuesIn(AllNames()),
                         [](const auto& info) { return info.param; });

TEST(PixelArtSet, UsesAtMost32Colours) {
    std::set<uint32_t> colours;
    for (const std::string& name : AllNames()) {
        if (!IsPixelArt(name)) continue;
        const Texture t = Load(SpriteDir() / (name + ".png"));
        ASSERT_TRUE(t.rgba) << name;
        for (int y = 0; y < t.height; ++y) {
            for (int x = 0; x < t.width; ++x) {
                const unsigned char* p = t.At(x, y);
                if (p[3] == 0) continue;
                colours.insert(static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
            }
        }
    }
    // Anti-aliased or smoothly shaded edges would add a tint of every colour they touch.
    EXPECT_LE(colours.size(), 32u);
}

TEST(HdSet, EdgesAreAntiAliased) {
    for (const std::string& name : AllNames()) {
        if (IsPixelArt(name)) continue;
        const Texture t = Load(SpriteDir() / (name + ".png"));
        ASSERT_TRUE(t.rgba) << name;
        std::set<int> alphas;
        for (int y = 0; y < t.height; ++y) {
            for (int x = 0; x < t.width; ++x) alphas.insert(t.At(x, y)[3]);
        }
        // Coverage of supersampled edges gives many alpha levels; hard edges give just clear and
        // opaque (plus a translucent fill or two).
        EXPECT_GE(alphas.size(), 16u) << name;
    }
}

}  // namespace
