// Damaged fonts, images and clips, made from the game's own files by cutting them short or
// changing bytes: each load either succeeds or is a ContentError naming the file, never a
// crash, and a file cut short is always an error (nothing plays or draws half of it).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::string s = lftest::ReadFile(file);
    EXPECT_FALSE(s.empty()) << file;
    return s;
}

enum class Kind { Font, Image, Clip };

struct Medium {
    Kind kind;
    const char* source;  // in the game's content
    const char* name;    // written as this file in a fresh content folder
    const char* load;    // resource path
};

// Loads `m` from `root`: "" when it loads, else the error's file and message.
std::string Load(const Medium& m, const fs::path& root) {
    lf::Resources::SetContentRoot(root);
    try {
        switch (m.kind) {
            case Kind::Font:
                return lf::Resources::Load<lf::Font>(m.load) ? "" : "nothing loaded";
            case Kind::Image:
                return lf::Resources::Load<lf::Texture>(m.load) ? "" : "nothing loaded";
            case Kind::Clip:
                return lf::Resources::Load<lf::AudioClip>(m.load) ? "" : "nothing loaded";
        }
    } catch (const lf::ContentError& e) {
        return e.file() + ": " + e.message();
    }
    return "unreachable";
}

const std::vector<Medium> kMedia = {
    {Kind::Font, "Fonts/DejaVuSans-Bold.ttf", "Fonts/Bold.ttf", "Fonts/Bold"},
    {Kind::Font, "Fonts/iosFont.ttf", "Fonts/Pixel.ttf", "Fonts/Pixel"},
    {Kind::Image, "UI/Sprites/bar_bg.png", "Img/bar.png", "Img/bar"},
    {Kind::Clip, "audio/Click.wav", "audio/Click.wav", "audio/Click"},
};

class DamagedMedia : public ::testing::Test {
protected:
    void TearDown() override { lf::Resources::SetContentRoot(lftest::ContentDir()); }
};

TEST_F(DamagedMedia, AFileCutShortIsAContentErrorNamingIt) {
    for (const Medium& m : kMedia) {
        const std::string whole = Bytes(fs::path(lftest::ContentDir()) / m.source);
        // Cuts from nothing to the last few bytes (16 bytes short cuts into a font's last table
        // and a PNG's image data: its last 12 bytes are an empty end marker).
        const std::vector<size_t> cuts = {
            0, 1, 11, 12, 40, 100, 1000, whole.size() / 3, whole.size() / 2, whole.size() - 16};
        for (size_t cut : cuts) {
            SCOPED_TRACE(std::string(m.source) + " cut to " + std::to_string(cut) + " bytes");
            lftest::TempDir dir;
            dir.Write(m.name, whole.substr(0, cut));
            std::string error = Load(m, dir.path());
            EXPECT_EQ(error.rfind(std::string("content/") + m.name + ": ", 0), 0u) << error;
            EXPECT_EQ(lftest::ReadFile(dir.path() / m.name), whole.substr(0, cut))
                << "the file is left as it was";
        }
        lftest::TempDir dir;
        dir.Write(m.name, whole);
        EXPECT_EQ(Load(m, dir.path()), "") << m.source << " whole";
    }
}

TEST_F(DamagedMedia, ChangedBytesLoadOrFailNamingTheFileNeverCrash) {
    for (const Medium& m : kMedia) {
        const std::string whole = Bytes(fs::path(lftest::ContentDir()) / m.source);
        int errors = 0, loads = 0;
        // Runs of 0xFF across the file: table offsets, lengths, counts and data in turn.
        for (size_t at = 4; at + 4 < whole.size(); at += std::max<size_t>(1, whole.size() / 97)) {
            SCOPED_TRACE(std::string(m.source) + " with 0xFF at " + std::to_string(at));
            std::string bad = whole;
            for (size_t i = at; i < at + 4; ++i) bad[i] = char(0xFF);
            lftest::TempDir dir;
            dir.Write(m.name, bad);
            std::string error = Load(m, dir.path());
            if (error.empty()) {
                ++loads;
                if (m.kind == Kind::Font) {
                    // A font that loads draws and measures every character without failing.
                    auto font = lf::Resources::Load<lf::Font>(m.load);
                    for (char32_t c = 32; c < 127; ++c) {
                        font->GetGlyph(c, 24, 1, m.name == std::string("Fonts/Pixel.ttf"));
                        EXPECT_TRUE(std::isfinite(font->Advance(c, 24)));
                    }
                }
            } else {
                ++errors;
                EXPECT_EQ(error.rfind(std::string("content/") + m.name + ": ", 0), 0u) << error;
            }
        }
        EXPECT_GT(errors + loads, 90) << m.source;
    }
}

TEST_F(DamagedMedia, ASpriteWithAMissingOrBadImageNamesBothFiles) {
    struct Case {
        const char* name;
        std::string png;  // "" = no image file
        std::string message;
    };
    const std::string whole = Bytes(fs::path(lftest::ContentDir()) / "UI/Sprites/bar_bg.png");
    const std::vector<Case> cases = {
        {"missing image", "", "no image 'bar.png'"},
        {"empty image", std::string(), "cannot read image 'bar.png'"},
        {"cut image", whole.substr(0, whole.size() / 2), "cannot read image 'bar.png'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lftest::TempDir dir;
        dir.Write("UI/bar.sprite.json", R"({"texture": "bar.png"})");
        if (c.name != std::string("missing image")) dir.Write("UI/bar.png", c.png);
        lf::Resources::SetContentRoot(dir.path());
        try {
            lf::Resources::Load<lf::Sprite>("UI/bar");
            ADD_FAILURE() << "no error";
        } catch (const lf::ContentError& e) {
            EXPECT_EQ(e.file(), "content/UI/bar.sprite.json");
            EXPECT_EQ(e.jsonPath(), "/texture");
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.message();
        }
    }
}

}  // namespace
