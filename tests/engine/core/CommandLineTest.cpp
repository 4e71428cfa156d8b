// The executable's command line: exit status and messages for good and bad options and content.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "tests/support/Harness.h"

namespace {

using lftest::RunLimbfall;

TEST(CommandLine, HeadlessRunsAndBadOptionsExitWithStatusTwo) {
    lftest::TempDir data;
    // The frame limit makes the run end by itself, and the temporary data directory keeps it away
    // from the default one.
    auto ok = RunLimbfall("--headless --frames 120 --data-dir " + data.path().string());
    EXPECT_EQ(ok.status, 0) << ok.output;
    auto bad = RunLimbfall("--no-such-option");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("--no-such-option"), std::string::npos);
    // A known option with a value it does not accept gets the same status 2 as an unknown option.
    auto style = RunLimbfall("--headless --style blue");
    EXPECT_EQ(style.status, 2);
    EXPECT_EQ(RunLimbfall("--help").status, 0);
}

// The scene is valid JSON with one key the component does not have. The reported path leads down
// to that key: object 0, its component 0, then the key as written. The run must stop with status
// 2.
TEST(CommandLine, BadContentNamesTheFileAndTheFieldPath) {
    lftest::TempDir content;
    content.Write(
        "Scenes/Main.scene.json",
        R"({"objects": [{"name": "G", "components": [{"type": "GlobalControl", "gameControll": 1}]}]})");
    auto r = RunLimbfall("--headless --frames 1 --content " + content.path().string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("Scenes/Main.scene.json"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("/objects/0/components/0/gameControll"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("unknown field 'gameControll' of GlobalControl"), std::string::npos) << r.output;
}

}  // namespace
