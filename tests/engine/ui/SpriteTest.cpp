/*
 * Checks sprite and audio loading in two ways: the game's real content must load with sensible
 * values, and small hand-written descriptors must either load or fail with an error that points at
 * the mistake. The content tests set the content root before they load by resource path; the
 * descriptor test works in a temporary folder and loads by file path instead.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <algorithm>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Sprite.h"
#include "tests/support/Harness.h"

namespace lf::test {
namespace {

// The game's own sprites and clips, through the engine's loaders.
TEST(UISprite, EveryGameSpriteLoadsWithItsBorderAndFilter) {
    Resources::SetContentRoot(LF_CONTENT_DIR);
    auto sprites = Resources::LoadAll<Sprite>("UI/Sprites");
    // Without a minimum count, an empty result would let the loop below pass without checking
    // anything.
    ASSERT_GE(sprites.size(), 10u);
    for (const auto& s : sprites) {
        SCOPED_TRACE(s->resourcePath());
        ASSERT_TRUE(s->texture);
        EXPECT_GT(s->size().x, 0);
        // Four values per pixel, with no padding between rows.
        EXPECT_EQ(s->texture->pixels.size(), size_t(s->texture->width * s->texture->height * 4));
        // The name suffix decides the expected filter; the length check rules out a name that is
        // nothing but the suffix.
        const bool pixelArt = s->name().size() > 4 && s->name().ends_with("_ios");
        EXPECT_EQ(s->filter, pixelArt ? Texture::Filter::Nearest : Texture::Filter::Linear);
    }
    auto button = Resources::Load<Sprite>("UI/Sprites/btn_enable");
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->hasBorder());
    EXPECT_EQ(button->name(), "btn_enable");
    EXPECT_EQ(button->pixelsPerUnit, 100.0f);
}

TEST(UISprite, GameClipsLoadByName) {
    Resources::SetContentRoot(LF_CONTENT_DIR);
    auto clips = Resources::LoadAll<AudioClip>("audio");
    std::vector<std::string> names;
    for (auto& c : clips) {
        names.push_back(c->name());
        EXPECT_GT(c->length(), 0.05f) << c->name();
    }
    // Searched by exact name, so the order in which the clips load does not matter.
    for (const char* wanted : {"BGM", "Click", "Crash-Effect"})
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
}

TEST(UISprite, BadDescriptorsNameTheFileAndTheKey) {
    struct Case {
        const char* json;
        const char* jsonPath;
        const char* message;
    };
    // Each entry breaks one thing. "/border/2" counts from zero and names the third value, -1; the
    // border [2, 0, 2, 0] needs 2 + 2 = 4 pixels across a texture 3 wide. Text that does not parse
    // has no key to name, so its path is empty.
    const Case cases[] = {
        {R"({"texture": "dot.png", "filter": "smooth"})", "/filter", "\"linear\" or \"nearest\""},
        {R"({"texture": "none.png"})", "/texture", "no image 'none.png'"},
        {R"({"texture": "dot.png", "border": [1, 1, 1]})", "/border", "[left, bottom, right, top]"},
        {R"({"texture": "dot.png", "border": [1, 1, -1, 1]})", "/border/2", ">= 0"},
        {R"({"texture": "dot.png", "border": [2, 0, 2, 0]})", "/border", "larger than the texture"},
        {R"({"texture": "dot.png", "pivot": [0, 0]})", "/pivot", "unknown key"},
        {R"({"border": [0, 0, 0, 0]})", "/texture", "PNG file name"},
        {R"({"texture": "bad.png"})", "/texture", "cannot read image"},
        {R"({"texture": )", "", "invalid JSON"},
    };
    lftest::TempDir dir;
    // A 3 x 3 PNG, and a file that is not one.
    const std::vector<unsigned char> rgba(3 * 3 * 4, 200);
    ASSERT_TRUE(stbi_write_png((dir.path() / "dot.png").c_str(), 3, 3, 4, rgba.data(), 3 * 4));
    dir.Write("bad.png", "not a png");
    // A valid descriptor using the same image shows that the failures below come from the
    // descriptors, not from dot.png or the folder.
    dir.Write("good.sprite.json", R"({"texture": "dot.png", "border": [1, 1, 1, 1], "filter": "nearest"})");
    auto good = Sprite::LoadFile(dir.path() / "good.sprite.json");
    EXPECT_EQ(good->size(), glm::vec2(3, 3));
    EXPECT_EQ(good->texture->filter, Texture::Filter::Nearest);
    EXPECT_EQ(good->border, glm::vec4(1, 1, 1, 1));
    for (const Case& c : cases) {
        auto file = dir.Write("case.sprite.json", c.json);
        try {
            Sprite::LoadFile(file);
            // Reached only if nothing was thrown; the failure is recorded and the remaining cases
            // still run.
            ADD_FAILURE() << c.json << " loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(e.file().find("case.sprite.json"), std::string::npos) << e.what();
            EXPECT_EQ(e.jsonPath(), c.jsonPath) << e.what();
            // The path must match in full, the message only has to contain the expected words.
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace lf::test
