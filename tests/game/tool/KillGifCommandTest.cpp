// `limbfall --kill-gif FILE`: the last lethal hit of a run written as an animated GIF at exit,
// headless too; a target that cannot be written stops the run before its first frame.
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <filesystem>
#include <string>

#include "tests/support/Harness.h"

namespace {

TEST(KillGifCommand, WritesTheKillOrSaysWhyNot) {
    struct Case {
        const char* name;
        std::string args;  // after the data folder; FILE stands for the GIF's path
        std::string file;  // the GIF's name in the data folder ("" = an unwritable path)
        int status;
        const char* says;  // in the output
        int frames;        // of the GIF (0: no file)
    };
    const Case cases[] = {
        // The bot wins level 1 and quits once it is booked: 1.5 s before the hit, 1.5 s after,
        // at 15 frames per second and 270 x 480 (the kill cam template).
        {"a won level", "--headless --bot --bot-levels 1 --level 1 --seed 3", "k.gif", 0, "Kill cam: wrote",
         45},
        {"no kill in the run", "--headless --frames 30", "none.gif", 1, "no lethal hit was recorded", 0},
        {"an unwritable target", "--headless --frames 30", "", 2, "cannot write", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lftest::TempDir data;
        const std::filesystem::path gif =
            c.file.empty() ? data.path() / "no-such-folder" / "k.gif" : data.path() / c.file;
        const lftest::CommandRun run = lftest::RunLimbfall(c.args + " --data-dir " + data.path().string() +
                                                           " --kill-gif " + gif.string());
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        if (c.status == 2) {
            EXPECT_EQ(run.output.find("Level"), std::string::npos) << "the run started";
        }
        ASSERT_EQ(std::filesystem::exists(gif), c.frames > 0);
        if (c.frames == 0) continue;
        int err = 0;
        GifFileType* decoded = DGifOpenFileName(gif.string().c_str(), &err);
        ASSERT_NE(decoded, nullptr) << GifErrorString(err);
        EXPECT_EQ(DGifSlurp(decoded), GIF_OK);
        EXPECT_EQ(decoded->SWidth, 270);
        EXPECT_EQ(decoded->SHeight, 480);
        EXPECT_EQ(decoded->ImageCount, c.frames);
        // The replay is not a still: the first and the hit's frame differ a lot.
        if (decoded->ImageCount == c.frames) {
            const size_t n = size_t(decoded->SWidth) * size_t(decoded->SHeight);
            size_t differ = 0;
            for (size_t i = 0; i < n; ++i)
                differ += decoded->SavedImages[0].RasterBits[i] != decoded->SavedImages[22].RasterBits[i];
            EXPECT_GT(differ, n / 10);
        }
        DGifCloseFile(decoded, &err);
    }
}

}  // namespace
