// Reading outside files: only regular files up to a cap are read, anything else is named and
// never opened in a way that could block; links are followed; and the SDK settings use it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/platform/RegularFile.h"
#include "sdk-desktop/SdkSettings.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;
using lf::RegularFile;

// A shared table of things that can sit at a path drives two tests: each entry sets up its
// situation in a fresh temporary folder, then the reader or the settings loader runs on that path
// and is checked against the entry. Entries create fixed names, so they need a new folder each
// time. A separate test covers link following, including loops.
struct Case {
    // Also part of the logic: the settings test compares it with "nothing there", so renaming that
    // entry breaks its last check.
    const char* name;
    // Returns void so that ASSERT can be used inside; a failed ASSERT leaves only this function,
    // and the test goes on.
    std::function<void(const fs::path& at, const lftest::TempDir& dir)> make;
    RegularFile::Result result;
    // For the NotRegular entries this must be the start of the reason, because the settings test
    // expects it directly after the opening bracket.
    const char* reason;  // part of the reason ("" = any)
    std::string text;    // what was read
};

// Built on the first call and then shared by both tests, so entries must not carry state from one
// run to the next.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"nothing there", [](const fs::path&, const lftest::TempDir&) {}, RegularFile::Result::Absent, "",
         ""},
        {"a dangling link",
         [](const fs::path& p, const lftest::TempDir& d) { fs::create_symlink(d.path() / "gone", p); },
         RegularFile::Result::Absent, "", ""},
        {"a directory", [](const fs::path& p, const lftest::TempDir&) { fs::create_directory(p); },
         RegularFile::Result::NotRegular, "a directory", ""},
        {"a FIFO", [](const fs::path& p, const lftest::TempDir&) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         RegularFile::Result::NotRegular, "a FIFO", ""},
        {"a link to a device",
         [](const fs::path& p, const lftest::TempDir&) { fs::create_symlink("/dev/zero", p); },
         RegularFile::Result::NotRegular, "a character device", ""},
        {"a loop of links",
         [](const fs::path& p, const lftest::TempDir&) {
             // A link can be created before its target exists, which lets the two point at each
             // other.
             fs::create_symlink(p.string() + "2", p);
             fs::create_symlink(p, p.string() + "2");
         },
         RegularFile::Result::NotRegular, "a loop", ""},
        {"over the cap",
         [](const fs::path& p, const lftest::TempDir&) { std::ofstream(p) << std::string(101, 'x'); },
         RegularFile::Result::TooLarge, "101 bytes", ""},
        {"exactly the cap",
         [](const fs::path& p, const lftest::TempDir&) { std::ofstream(p) << std::string(100, 'x'); },
         RegularFile::Result::Read, "", std::string(100, 'x')},
        {"a link to a file",
         [](const fs::path& p, const lftest::TempDir& d) {
             std::ofstream(d.path() / "real") << "{}";
             // The relative target is resolved from the folder holding the link, not from the
             // working directory.
             fs::create_symlink("real", p);
         },
         RegularFile::Result::Read, "", "{}"},
    };
    return cases;
}

TEST(RegularFile, OnlyRegularFilesUpToTheCapAreReadAndEverythingElseIsNamed) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        lftest::TempDir dir;
        const fs::path at = dir.path() / "file";
        c.make(at, dir);
        // The cap of 100 is inclusive: the 100-byte entry is read and the 101-byte one is refused.
        RegularFile::ReadResult r = RegularFile::Read(at, 100);
        EXPECT_EQ(r.result, c.result) << r.reason;
        // Searching for an empty string succeeds at position 0, so entries without a reason accept
        // any text.
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
        EXPECT_EQ(r.text, c.text);
    }
}

TEST(RegularFile, FollowLinksEndsAtTheLastTargetRelativeToEachLink) {
    lftest::TempDir dir;
    fs::create_directories(dir.path() / "a" / "b");
    fs::create_symlink("b/final", dir.path() / "a" / "first");  // relative to a/
    fs::create_symlink(dir.path() / "a" / "first", dir.path() / "start");
    // start leads to a/first, whose target b/final is taken relative to a. The file final is never
    // created, so the last target need not exist.
    EXPECT_EQ(RegularFile::FollowLinks(dir.path() / "start"), dir.path() / "a" / "b" / "final");
    EXPECT_EQ(RegularFile::FollowLinks(dir.path() / "a"), dir.path() / "a");  // no link
    fs::create_symlink("loop2", dir.path() / "loop1");
    fs::create_symlink("loop1", dir.path() / "loop2");
    EXPECT_THROW(RegularFile::FollowLinks(dir.path() / "loop1"), std::runtime_error);
}

TEST(RegularFile, SdkSettingsThatAreNoRegularFileAreLoggedAndTheDefaultsUsed) {
    // Keeps the expected errors off the console; the capture below still counts them.
    lf::Log::SetConsole(false);
    for (const Case& c : Cases()) {
        // These entries hinge on the 100-byte cap that the other test passes and on contents that
        // are not settings; Load is given no cap here.
        if (c.result == RegularFile::Result::Read || c.result == RegularFile::Result::TooLarge) continue;
        SCOPED_TRACE(c.name);
        lftest::TempDir dir;
        const fs::path at = dir.path() / "sdk.json";
        c.make(at, dir);
        // Started after the setup and anew for each entry, so the counts cover this one Load.
        lf::Log::Capture log;
        sdk::SdkSettings s = sdk::SdkSettings::Load(at);
        EXPECT_EQ(s.loadDelay, sdk::SdkSettings{}.loadDelay);
        EXPECT_EQ(s.scenes, sdk::SdkSettings{}.scenes);
        // A missing file, or a link to nothing, is normal and gives the defaults without an error.
        const bool absent = c.result == RegularFile::Result::Absent;
        EXPECT_EQ(log.CountLevel(lf::Log::Level::Error), absent ? 0 : 1);
        if (!absent) {
            EXPECT_EQ(log.CountContaining(at.string() + ": cannot be read (" + c.reason), 1);
        }
        // symlink_status looks at the link itself. Following it would report the dangling link as
        // gone and fail on the loop.
        EXPECT_EQ(fs::exists(fs::symlink_status(at)),
                  std::string(c.name) != "nothing there");  // left where it is
    }
    lf::Log::SetConsole(true);
}

}  // namespace
