// Damaged or missing content the game reads while it runs (the ad controller template, clips,
// fonts, levels, skin icons) stops the start with status 2 and a short message naming the file
// and the place in it, before the first frame; the damaged file is left as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/tool/ContentCheck.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;

// Builds the deeply nested level below: 15,000 openings of 14 characters and as many two-character
// endings make 240,000 bytes of well-formed JSON, so only the depth can be at fault.
std::string Repeat(const std::string& s, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

// A content folder that links the game's, with the top-level folder holding `file` copied so
// that `file` can be replaced.
void Mount(const fs::path& into, const std::string& file) {
    // For "Levels/Level1.prefab.json" the first path component is "Levels". That folder is copied
    // in full and the other entries become links. The copy matters because writing or removing a
    // file through a link would change the game's own content.
    const fs::path game = lftest::ContentDir();
    const std::string top = fs::path(file).begin()->string();
    for (const auto& e : fs::directory_iterator(game)) {
        if (e.path().filename() == top)
            fs::copy(e.path(), into / top, fs::copy_options::recursive);
        else
            fs::create_directory_symlink(e.path(), into / e.path().filename());
    }
}

TEST(StartupContent, DamagedRunTimeContentStopsTheStartNamingTheFile) {
    const fs::path game = lftest::ContentDir();
    const std::string level1 = lftest::ReadFile(game / "Levels/Level1.prefab.json");
    const std::string click = lftest::ReadFile(game / "audio/Click.wav");
    const std::string font = lftest::ReadFile(game / "Fonts/DejaVuSans.ttf");
    // Swaps the value of the first "mass" key, from the key up to the next comma or closing brace,
    // and leaves the rest of the level intact. It works on a copy of level1. If the level had no
    // such key, replace would throw and the test would fail.
    auto withMass = [&](const std::string& mass) {
        std::string s = level1;
        const size_t at = s.find("\"mass\": ");
        const size_t end = s.find_first_of(",}", at);
        return s.replace(at, end - at, "\"mass\": " + mass);
    };
    struct Case {
        const char* name;
        std::string file, text;  // text "" with `remove`: the file is taken away
        std::string message;     // after "content/<file>: "
        bool remove = false;
    };
    // Each row damages one file in its own way. 1e400 is beyond the largest double, about 1.8e308,
    // and column 10 is where that number begins in the text. The layer name is 1 << 20 = 1048576
    // bytes long, and the message must give that size.
    const std::vector<Case> cases = {
        {"the ad controller template with 1e400", "Ad/AdController.prefab.json", "{\"name\": 1e400}",
         "invalid JSON at line 1, column 10: number overflow parsing '1e400'"},
        {"a clip cut short", "audio/Click.wav", click.substr(0, click.size() / 2), "not a readable WAV file"},
        {"a font cut short", "Fonts/DejaVuSans.ttf", font.substr(0, font.size() / 2), "damaged font"},
        {"a level nesting children 15,000 deep", "Levels/Level2.prefab.json",
         Repeat(R"({"children": [)", 15000) + Repeat("]}", 15000), "nested deeper than 100 levels"},
        {"a level with a negative mass", "Levels/Level1.prefab.json", withMass("-2"), "out of range"},
        {"a skin's pixel icon is missing", "SkinIcon/skin_3.sprite.json", "",
         "no such sprite: the pixel set shows it for skin 3", true},
        {"a clip the game plays is missing", "audio/Click.wav", "", "no such clip: the game plays 'Click'",
         true},
        {"a level with a megabyte layer name", "Levels/Level1.prefab.json",
         R"({"layer": ")" + std::string(1 << 20, 'L') + "\"}", "(1048576 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both folders are new for each row, so damage from one case can't be what stops the next.
        lftest::TempDir content, data;
        Mount(content.path(), c.file);
        if (c.remove)
            fs::remove(content.path() / c.file);
        else
            content.Write(c.file, c.text);
        const std::string folders =
            " --content " + content.path().string() + " --data-dir " + data.path().string();
        auto run = lftest::RunLimbfall("--headless --frames 3" + folders);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find("limbfall: bad content: content/" + c.file + ": "), std::string::npos)
            << run.output.substr(0, 2000);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output.substr(0, 2000);
        // The damaged level texts run from 240,000 bytes to over a megabyte, so a message that
        // quoted them in full would go far past this limit.
        EXPECT_LT(run.output.size(), 3000u) << "the message repeats the content";
        if (!c.remove) {
            EXPECT_EQ(lftest::ReadFile(content.path() / c.file), c.text) << "the file is left as it was";
        }
        // This must come before the --check-content run, which is given the same data folder; here
        // only the normal start is judged.
        EXPECT_TRUE(fs::is_empty(data.path())) << "nothing is written before the content is known good";
        // The content check lists the same fault.
        auto check = lftest::RunLimbfall("--headless --check-content" + folders);
        EXPECT_EQ(check.status, 2) << check.output.substr(0, 2000);
        EXPECT_NE(check.output.find("content/" + c.file + ": "), std::string::npos)
            << check.output.substr(0, 2000);
    }
    // The same folder with nothing damaged starts and runs.
    lftest::TempDir content, data;
    // This is the control run. Levels is copied but not changed, which shows that a mounted folder
    // works by itself and that the failures above come from the damage.
    Mount(content.path(), "Levels/Level1.prefab.json");
    auto run = lftest::RunLimbfall("--headless --frames 3 --content " + content.path().string() +
                                   " --data-dir " + data.path().string());
    EXPECT_EQ(run.status, 0) << run.output.substr(0, 2000);
}

TEST(StartupContent, EveryTopLevelFolderButScenesIsReadAtStartUp) {
    // Compares the folders on disk with the list used by the start-up check, so a new content
    // folder fails here until it is added to RunTimeFolders or, like Scenes, exempted below.
    const auto& folders = ContentCheck::RunTimeFolders();
    for (const auto& e : fs::directory_iterator(lftest::ContentDir())) {
        if (!e.is_directory()) continue;
        const std::string name = e.path().filename().string();
        if (name == "Scenes") continue;
        // An EXPECT lets the loop go on, so one run reports every folder that is absent from the
        // list.
        EXPECT_NE(std::find(folders.begin(), folders.end(), name), folders.end())
            << name << " is read by the game but not checked at start-up";
    }
}

}  // namespace
