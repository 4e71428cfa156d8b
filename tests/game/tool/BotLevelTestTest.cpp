// `limbfall --scene LevelTest --bot`: the bot plays the level the level test scene shows, moves on
// with the scene's next-level key, restarts a level it gives up with the scene's restart key, quits
// once its levels are won and writes its report and the kill's GIF as in the start scene.
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/tool/BotReport.h"
#include "tests/support/Harness.h"

namespace {

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(BotLevelTest, PlaysTheShownLevelsAndEndsTheRun) {
    struct Case {
        const char* name;
        std::string args;      // after the data folder, report and GIF options
        std::vector<int> won;  // levels won, in order
        int timeouts;          // rows given up, at least (each one reloads the level by key)
    };
    const Case cases[] = {
        // With no level count the bot plays the one level shown and quits once it is done.
        {"the shown level", "--headless --scene LevelTest --level 1 --bot", {1}, 0},
        {"three levels from the fifth",
         "--headless --scene LevelTest --level 5 --bot --bot-levels 3 --seed 2 --frames 3000",
         {5, 6, 7},
         0},
        // No level can be won in a second (nothing counts in its first one): every row times out
        // and the scene's restart key reloads the level, until the frame limit ends the run.
        {"given up and restarted",
         "--headless --scene LevelTest --level 3 --bot --bot-timeout 1 --frames 400",
         {},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lftest::TempDir data;
        const std::filesystem::path report = data.path() / "bot.json";
        const std::filesystem::path gif = data.path() / "k.gif";
        const bool wins = !c.won.empty();
        const lftest::CommandRun run =
            lftest::RunLimbfall(c.args + " --data-dir " + data.path().string() + " --bot-report " +
                                report.string() + (wins ? " --kill-gif " + gif.string() : ""));
        EXPECT_EQ(run.status, 0) << run.output;
        const BotReport r = BotReport::Load(report.string());
        std::vector<int> won;
        int timeouts = 0;
        for (const BotReport::Row& row : r.levels) {
            if (row.result == "won") won.push_back(row.level);
            if (row.result != "timeout") continue;
            ++timeouts;
            EXPECT_EQ(row.level, 3);  // a restart plays the same level again
        }
        EXPECT_EQ(won, c.won) << run.output;
        EXPECT_GE(timeouts, c.timeouts) << run.output;
        // The scene loads each level once, then once more per restart (the last restart may still
        // be waiting when the run ends).
        const size_t loads = Count(run.output, "Level test: level");
        EXPECT_GE(loads, c.won.size() + size_t(timeouts)) << run.output;
        EXPECT_LE(loads, c.won.size() + size_t(timeouts) + 1) << run.output;
        EXPECT_EQ(r.levelsWon(), int(c.won.size()));
        if (!wins) continue;
        // The GIF of the last kill: the kill cam template's 3 s at 15 frames per second, 270 x 480.
        EXPECT_NE(run.output.find("Kill cam: wrote"), std::string::npos) << run.output;
        int err = 0;
        GifFileType* decoded = DGifOpenFileName(gif.string().c_str(), &err);
        ASSERT_NE(decoded, nullptr) << GifErrorString(err);
        EXPECT_EQ(DGifSlurp(decoded), GIF_OK);
        EXPECT_EQ(decoded->SWidth, 270);
        EXPECT_EQ(decoded->SHeight, 480);
        EXPECT_EQ(decoded->ImageCount, 45);
        DGifCloseFile(decoded, &err);
    }
}

}  // namespace
