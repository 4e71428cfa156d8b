// The save file and the player data store: exact format, lenient reading, unusable files kept
// aside without losing what was readable, atomic saves that survive being killed, errors that
// never leave the store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "game/manager/StorageManager.h"
#include "game/manager/UserInfoFile.h"
#include "tests/support/Harness.h"

namespace {

// Exercises the player data store against a real temporary folder: tests go through the
// StorageManager singleton, then read the save file back from disk and compare it with the record
// in memory. Loading happens when the singleton is first used, so a test must put its file in
// place before its first call to the store. The fixture resets the statics and redirects the data
// folder so that one test's record cannot reach the next.
std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Calling rfind with position 0 can only match at the start of the name, so this is a prefix test
// and whatever follows the prefix is left open. The result is in directory order, which is
// unspecified.
std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("UserStorageInfo.json.corrupt-", 0) == 0)
            out.push_back(e.path());
    return out;
}

class Storage : public ::testing::Test {
protected:
    void SetUp() override {
        // Any store left from an earlier folder has to go first; the next Instance() call then
        // loads from the folder set below.
        lftest::ResetStatics();
        lf::DataFolder::Set(dir.path());
        lf::Log::SetConsole(false);
    }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so the store is reset while its folder
        // still exists.
        lftest::ResetStatics();
        lf::Log::SetConsole(true);
    }
    std::filesystem::path SavePath() const { return dir.path() / "UserStorageInfo.json"; }
    StorageManager& Store() { return StorageManager::Instance(); }
    lftest::TempDir dir;
    lf::Log::Capture log;
};

const char kFresh[] =
    R"({"alreadyRate":0,"lv":1,"skinId":0,"goldNum":0,"ownSkinIDs":[0],"vibrateOpen":1,"musicOpen":1,"effectOpen":1})";

TEST_F(Storage, FreshRecordIsExactlyTheCompactFormatAndLoadingWritesNothing) {
    // Pins the literal itself, so a stray edit to kFresh fails here and is not mistaken for a
    // change in the writer.
    EXPECT_EQ(std::string(kFresh).size(), 109u);
    EXPECT_EQ(UserInfoFile::Write(UserInfo{}), kFresh);
    EXPECT_EQ(Store().userStorageInfo, UserInfo{});
    EXPECT_FALSE(std::filesystem::exists(SavePath()));  // loading alone does not write
    Store().Save();
    EXPECT_EQ(ReadText(SavePath()), kFresh);  // no trailing line break
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "UserStorageInfo.json.tmp"));
}

TEST_F(Storage, ReadsKeysInAnyOrderWithWhitespaceAndExtraKeys) {
    dir.Write("UserStorageInfo.json", R"(
      { "effectOpen": 0, "musicOpen": 1, "extra": {"x": [1, 2]}, "vibrateOpen": 2,
        "ownSkinIDs": [ 0, 3, 3 ], "goldNum": 1234, "skinId": 3, "lv": 17, "alreadyRate": 1 }
    )");
    // The nested unknown key is skipped, the repeated skin 3 is kept, and 2 is accepted for a
    // switch, so nothing in this file counts as unusable.
    const UserInfo& u = Store().userStorageInfo;
    EXPECT_EQ(u.lv, 17);
    EXPECT_EQ(u.goldNum, 1234);
    EXPECT_EQ(u.skinId, 3);
    EXPECT_EQ(u.ownSkinIDs, (std::vector<int32_t>{0, 3, 3}));
    EXPECT_TRUE(Store().isAlreadyRate());
    EXPECT_FALSE(Store().EffectSwitch());
    EXPECT_FALSE(Store().VibrateSwitch());  // 2 is not 1
    EXPECT_TRUE(AsideFiles(dir.path()).empty());
    // Saving restores the fixed key order and drops the unknown key, but writes the raw 2 back
    // unchanged.
    Store().Save();
    EXPECT_EQ(
        ReadText(SavePath()),
        R"({"alreadyRate":1,"lv":17,"skinId":3,"goldNum":1234,"ownSkinIDs":[0,3,3],"vibrateOpen":2,"musicOpen":1,"effectOpen":0})");
}

struct Broken {
    const char* name;
    std::string text;
    UserInfo expected;
};

// Starts from a default record, so a case names only the fields that differ from a fresh one.
UserInfo With(std::function<void(UserInfo&)> f) {
    UserInfo u;
    f(u);
    return u;
}

TEST_F(Storage, UnusableFilesAreKeptAsideAndOnlyTheUnusableValuesStartFresh) {
    const std::string full =
        R"({"alreadyRate":1,"lv":9,"skinId":2,"goldNum":500,"ownSkinIDs":[0,2],"vibrateOpen":0,"musicOpen":0,"effectOpen":1})";
    // The 40 characters of "cut short" end inside the goldNum key. The level 9 before it is
    // complete, yet the text as a whole does not parse, so nothing is taken from it. In a text
    // that does parse, values are judged one by one: 99999999999 does not fit an int32_t and
    // goldNum stays 0, while lv 3 beside it is kept.
    const std::vector<Broken> cases = {
        {"empty", "", UserInfo{}},
        {"cut short", full.substr(0, 40), UserInfo{}},
        {"garbage", "\x01\x02 not json at all", UserInfo{}},
        {"an array", "[1, 2, 3]", UserInfo{}},
        {"wrong types",
         R"({"alreadyRate":"yes","lv":9,"skinId":2.5,"goldNum":500,"ownSkinIDs":"0,2","vibrateOpen":0,"musicOpen":true,"effectOpen":1})",
         With([](UserInfo& u) { u.lv = 9, u.goldNum = 500, u.vibrateOpen = 0; })},
        {"missing keys", R"({"lv":4,"goldNum":70})", With([](UserInfo& u) { u.lv = 4, u.goldNum = 70; })},
        {"huge numbers",
         R"({"alreadyRate":0,"lv":3,"skinId":0,"goldNum":99999999999,"ownSkinIDs":[0,4294967296],"vibrateOpen":1,"musicOpen":1,"effectOpen":1})",
         With([](UserInfo& u) { u.lv = 3; })},
        {"level zero",
         R"({"alreadyRate":1,"lv":0,"skinId":2,"goldNum":500,"ownSkinIDs":[0,2],"vibrateOpen":0,"musicOpen":0,"effectOpen":1})",
         With([](UserInfo& u) {
             // lv is left out because the file's 0 is refused and the default 1 stands, while the
             // other values survive.
             u.alreadyRate = 1, u.skinId = 2, u.goldNum = 500, u.ownSkinIDs = {0, 2}, u.vibrateOpen = 0,
             u.musicOpen = 0;
         })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so exactly one set-aside file can be expected.
        lftest::TempDir d;
        lftest::ResetStatics();
        lf::DataFolder::Set(d.path());
        d.Write("UserStorageInfo.json", c.text);
        log.Clear();
        EXPECT_EQ(StorageManager::Instance().userStorageInfo, c.expected);
        auto aside = AsideFiles(d.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadText(aside[0]), c.text);  // the original bytes, untouched
        EXPECT_EQ(log.CountLevel(lf::Log::Level::Warning), 1);
        StorageManager::Instance().Save();
        // The rewritten file must read back with nothing unusable, or the next start would set it
        // aside again.
        EXPECT_TRUE(UserInfoFile::Read(ReadText(d.path() / "UserStorageInfo.json")).unusable.empty());
    }
}

TEST_F(Storage, EverySetterSavesBeforeReturningEvenWithoutChange) {
    Store().MusicSwitch(false);
    EXPECT_NE(ReadText(SavePath()).find(R"("musicOpen":0)"), std::string::npos);
    // With an unchanged value the contents would look the same, so only a missing file that
    // reappears proves the second write.
    std::filesystem::remove(SavePath());
    Store().MusicSwitch(false);  // same value: still written
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
    Store().SetCurrLv(5);
    Store().SetCurrSkinId(2);
    Store().isAlreadyRate(true);
    Store().VibrateSwitch(false);
    Store().EffectSwitch(false);
    Store().GainSkin(2);
    Store().GainSkin(2);  // owned already: stored twice
    // Each save writes the whole record, so one read at the end covers all the setters above.
    UserInfo back = UserInfoFile::Read(ReadText(SavePath())).info;
    EXPECT_EQ(back, Store().userStorageInfo);
    EXPECT_EQ(back.ownSkinIDs, (std::vector<int32_t>{0, 2, 2}));
    EXPECT_TRUE(Store().ContainsSkin(2));
    EXPECT_FALSE(Store().ContainsSkin(7));
}

TEST_F(Storage, SaveErrorsAreLoggedWithPathAndReasonAndTheNextSaveTriesAgain) {
    Store().Save();
    // A folder where the temporary file should go makes every write fail, also as root.
    std::filesystem::create_directory(dir.path() / "UserStorageInfo.json.tmp");
    // A failed save neither throws nor rolls back the change in memory.
    EXPECT_NO_THROW(Store().SetCurrLv(8));
    EXPECT_EQ(Store().GetCurrLv(), 8);  // the live record changed
    EXPECT_EQ(log.CountLevel(lf::Log::Level::Error), 1);
    EXPECT_GE(log.CountContaining(SavePath().string()), 1);
    EXPECT_EQ(ReadText(SavePath()), kFresh);  // the old record is intact
    std::filesystem::remove(dir.path() / "UserStorageInfo.json.tmp");
    // No setter is needed: level 8 stayed in memory and reaches the disk once the folder is out of
    // the way.
    Store().Save();
    EXPECT_EQ(UserInfoFile::Read(ReadText(SavePath())).info.lv, 8);
}

TEST_F(Storage, GoldAmountsSaturateInsteadOfOverflowing) {
    // The exact sum, 2157483600, is 9999953 above the int32_t maximum, so the maximum is returned.
    EXPECT_EQ(StorageManager::SaturatingAdd(2147483600, 10000000), 2147483647);
    // The minimum is written as a subtraction because 2147483648 does not fit an int.
    EXPECT_EQ(StorageManager::SaturatingAdd(-2147483600, -10000000), -2147483647 - 1);
    EXPECT_EQ(StorageManager::SaturatingAdd(5, -7), -2);
}

TEST_F(Storage, KilledAtRandomMomentsWhileSavingTheFileIsAlwaysOneWholeRecord) {
    // Puts a whole record on disk before the first kill, so a child that dies before saving still
    // leaves one to read. The fresh record also satisfies lv = gold + 1.
    Store().Save();
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int seenNew = 0;
    for (int round = 0; round < 200; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child never leaves this block, so it cannot run on into the rest of the test; only
        // the signal ends it.
        if (pid == 0) {
            // Child: save records forever; each is consistent (lv = gold + 1).
            for (int32_t i = round * 100000;; ++i) {
                UserInfo u;
                u.goldNum = i;
                u.lv = i + 1;
                StorageManager::Instance().SaveInfo(u);
            }
        }
        usleep(useconds_t(delayUs(rng)));
        // SIGKILL cannot be caught, so no clean-up code runs in the child and the file is left as
        // the kill found it.
        kill(pid, SIGKILL);
        int status = 0;
        // Once the child has been reaped it can no longer write, so the read below sees a settled
        // file.
        waitpid(pid, &status, 0);
        auto r = UserInfoFile::Read(ReadText(SavePath()));
        ASSERT_TRUE(r.unusable.empty()) << "round " << round << ": " << ReadText(SavePath());
        // Values mixed from two different saves would break this relation even if the text still
        // parsed.
        ASSERT_EQ(r.info.lv, r.info.goldNum + 1) << "round " << round;
        if (r.info.goldNum >= round * 100000) ++seenNew;
    }
    EXPECT_GT(seenNew, 0);  // the children did get saves through
}

}  // namespace
