// The command line: numbers are decimal and range-checked with short messages that say what was
// wrong, --level starts the main game at that level, and a screenshot that cannot be written
// fails with status 2 (before the first frame when the target is plainly unwritable).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/app/Options.h"
#include "game/manager/UserInfoFile.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;
using lftest::RunLimbfall;

// Each row starts the whole program through RunLimbfall, so the exit status, the wording and the
// length of the output are judged together, as a user at a terminal would meet them. SCOPED_TRACE
// names the failing arguments, because the checks themselves are the same for all rows.
TEST(Options, BadNumbersExitWithStatusTwoAndAShortMessageNamingTheOption) {
    struct Case {
        const char* args;
        const char* message;
    };
    // The two upper limits are the largest 32-bit signed and 64-bit unsigned values, so
    // 18446744073709551616 is exactly one too many. A whole number that doesn't fit gets the range
    // message, while text that isn't plain decimal, such as 0x10 or a leading space, is "not a
    // number". The 70-digit row expects the value to be quoted only in part, with its length given
    // instead.
    const Case cases[] = {
        {"--frames abc", R"(--frames: "abc" is not a number)"},
        {"--frames 0", R"(--frames: "0" is not in range 1 to 2147483647)"},
        {"--frames 99999999999", R"(--frames: "99999999999" is not in range 1 to 2147483647)"},
        {"--frames 1.5", R"(--frames: "1.5" is not a number)"},
        {"--frames 0x10", R"(--frames: "0x10" is not a number)"},
        {"--level -3", R"(--level: "-3" is not in range 1 to 2147483647)"},
        {"--level ' 7'", R"(--level: " 7" is not a number)"},
        {"--seed -1", R"(--seed: "-1" is not in range 0 to 18446744073709551615)"},
        {"--seed 18446744073709551616",
         R"(--seed: "18446744073709551616" is not in range 0 to 18446744073709551615)"},
        {"--bot-levels x", R"(--bot-levels: "x" is not a number)"},
        {"--bot-timeout abc", R"(--bot-timeout: "abc" is not a number)"},
        {"--bot-timeout 1e400", R"(--bot-timeout: "1e400" is not in range)"},
        {"--bot-timeout 0", R"(--bot-timeout: "0" is not in range)"},
        {"--bot-timeout nan", R"(--bot-timeout: "nan" is not a number)"},
        {"--frames 1111111111111111111111111111111111111111111111111111111111111111111111",
         R"(--frames: "1111111111111111111111111111111111111111..." (70 characters) is not in range)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        lftest::CommandRun r = RunLimbfall(std::string("--headless ") + c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        // The limit covers the whole output, not just the message. The largest double written out
        // in full has 309 digits and would break the limit on its own.
        EXPECT_LT(r.output.size(), 250u) << r.output;  // no 309-digit range
    }
}

// This test calls ParseAppOptions directly instead of starting the program, so it can look at the
// parsed fields themselves.
TEST(Options, NumbersAreReadAsDecimal) {
    struct Case {
        std::vector<std::string> args;
        int level, frames;
        uint64_t seed;
        double botTimeout;
    };
    // Leading zeros don't mean octal: "010" must give 10, not 8, and "08", which has no octal
    // reading, must give 8. Options that a row leaves out show their defaults: level 0, frames -1
    // and a bot timeout of 60 seconds. The last row also covers the --name=value spelling.
    const Case cases[] = {
        {{"--level", "010", "--frames", "08", "--seed", "0"}, 10, 8, 0, 60.0},
        {{"--level", "2147483647", "--seed", "18446744073709551615", "--bot-timeout", "0.5"},
         2147483647,
         -1,
         18446744073709551615ull,
         0.5},
        {{"--frames=0009", "--seed", "007", "--bot-timeout", "86400"}, 0, 9, 7, 86400.0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = {"limbfall"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        // The pointers lead into the strings held by words, so words must be complete before this
        // loop and must outlive the parse. Growing it afterwards could move the strings and leave
        // the pointers dangling.
        std::vector<char*> argv;
        for (auto& w : words) argv.push_back(w.data());
        lf::AppOptions o;
        // An empty result means the parse succeeded. The options object is new for each row, so no
        // value carries over from the row before.
        EXPECT_FALSE(lf::ParseAppOptions(int(argv.size()), argv.data(), o).has_value());
        EXPECT_EQ(o.level, c.level);
        EXPECT_EQ(o.frames, c.frames);
        // This has to be an ASSERT, since the next line dereferences the optional.
        ASSERT_TRUE(o.seed.has_value());
        EXPECT_EQ(*o.seed, c.seed);
        EXPECT_EQ(o.botTimeout, c.botTimeout);
    }
}

TEST(Options, LevelStartsTheMainGameAtThatLevel) {
    lftest::TempDir data;
    lftest::CommandRun r =
        RunLimbfall("--headless --frames 30 --level 012 --data-dir " + data.path().string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(R"(startLevel,json{"level":12)"), std::string::npos) << r.output;
    // The level must reach the saved user info as well as the log. The data folder is new, so the
    // 12 can't come from an earlier save.
    EXPECT_EQ(UserInfoFile::Read(lftest::ReadFile(data.path() / "UserStorageInfo.json")).info.lv, 12);
}

TEST(Options, AScreenshotThatCannotBeWrittenExitsWithStatusTwo) {
    lftest::TempDir dir;
    fs::create_directory(dir.path() / "folder");
    std::ofstream(dir.path() / "folder" / "inside.txt") << "mine";
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0644), 0);
    struct Case {
        std::string target;
        const char* message;
        bool beforeFirstFrame;  // refused before the game boots
    };
    // The first three targets can be refused by looking at the path. /dev/full can be opened but
    // fails on writing, so that error only appears once the picture is written, after the frames
    // have run.
    const Case cases[] = {
        {(dir.path() / "missing" / "shot.png").string(), "No such file or directory", true},
        {(dir.path() / "folder").string(), "Is a directory", true},
        {(dir.path() / "pipe").string(), "cannot write", true},  // a FIFO with no reader would block
        {"/dev/full", "No space left on device", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        lftest::CommandRun r = RunLimbfall("--headless --frames 3 --data-dir " + dir.path().string() +
                                           " --screenshot " + c.target);
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        // Both sides are booleans, so the check works in both directions: an early refusal must
        // print no [info] line, and the /dev/full row must print at least one.
        EXPECT_EQ(r.output.find("[info]") == std::string::npos, c.beforeFirstFrame) << r.output;
    }
    // Nothing was created or lost on the way.
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
    EXPECT_EQ(lftest::ReadFile(dir.path() / "folder" / "inside.txt"), "mine");
    EXPECT_TRUE(fs::is_fifo(dir.path() / "pipe"));
    // A writable target still gets its picture.
    lftest::CommandRun ok = RunLimbfall("--headless --frames 2 --data-dir " + dir.path().string() +
                                        " --screenshot " + (dir.path() / "shot.png").string());
    EXPECT_EQ(ok.status, 0) << ok.output;
    // A PNG file starts with the byte 0x89 followed by the letters PNG, so the comparison skips
    // the first byte.
    EXPECT_EQ(lftest::ReadFile(dir.path() / "shot.png").substr(1, 3), "PNG");
}

}  // namespace
