// The save file when the file system is hostile: entries that are not regular files, files far
// too large, files the game may not read or write, and save files that are symbolic links. In
// every case the store ends with a record, never blocks, and nothing on disk is lost.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Text.h"
#include "game/fw/MessageManager.h"
#include "game/manager/GameManager.h"
#include "game/manager/StorageManager.h"
#include "game/manager/UserInfoFile.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;

const char kSaved[] =
    R"({"alreadyRate":1,"lv":9,"skinId":2,"goldNum":500,"ownSkinIDs":[0,2],"vibrateOpen":0,"musicOpen":1,"effectOpen":1})";

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<fs::path> Entries(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<fs::path> Aside(const fs::path& dir, const std::string& name = "UserStorageInfo.json") {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(name + ".corrupt-", 0) == 0) out.push_back(e.path());
    return out;
}

void MakeSocket(const fs::path& p) {
    int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(p.string().size(), sizeof(addr.sun_path));
    std::strcpy(addr.sun_path, p.c_str());
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ::close(s);  // the socket file stays
}

class SaveFileFaults : public ::testing::Test {
protected:
    void SetUp() override {
        lftest::ResetStatics();
        lf::Log::SetConsole(false);
    }
    void TearDown() override {
        lftest::ResetStatics();
        lf::Log::SetConsole(true);
    }
    // A fresh store over the data folder `dir`.
    StorageManager& StoreIn(const fs::path& dir) {
        lftest::ResetStatics();
        lf::DataFolder::Set(dir);
        log.Clear();
        return StorageManager::Instance();
    }
    lf::Log::Capture log;
};

TEST_F(SaveFileFaults, EntriesThatAreNotRegularFilesAreKeptAsideUnopenedAndPlayStartsFresh) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& save, const fs::path& elsewhere)> make;
        const char* kind;         // named in the warning
        fs::file_type asideType;  // what the set-aside entry still is
        const char* survivor;     // a path under `elsewhere` that must be untouched ("" = none)
        fs::file_type survivorType;
    };
    const Case cases[] = {
        {"a directory with a file in it",
         [](const fs::path& s, const fs::path&) {
             fs::create_directory(s);
             std::ofstream(s / "keep.txt") << "mine";
         },
         "a directory", fs::file_type::directory, "", fs::file_type::none},
        {"a FIFO with no writer",
         [](const fs::path& s, const fs::path&) { ASSERT_EQ(::mkfifo(s.c_str(), 0644), 0); }, "a FIFO",
         fs::file_type::fifo, "", fs::file_type::none},
        {"a socket", [](const fs::path& s, const fs::path&) { MakeSocket(s); }, "a socket",
         fs::file_type::socket, "", fs::file_type::none},
        {"a link to a FIFO",
         [](const fs::path& s, const fs::path& e) {
             ASSERT_EQ(::mkfifo((e / "pipe").c_str(), 0644), 0);
             fs::create_symlink(e / "pipe", s);
         },
         "a FIFO", fs::file_type::symlink, "pipe", fs::file_type::fifo},
        {"a link to a character device",
         [](const fs::path& s, const fs::path&) { fs::create_symlink("/dev/null", s); }, "a character device",
         fs::file_type::symlink, "", fs::file_type::none},
        {"a link to a directory",
         [](const fs::path& s, const fs::path& e) {
             fs::create_directory(e / "folder");
             fs::create_symlink(e / "folder", s);
         },
         "a directory", fs::file_type::symlink, "folder", fs::file_type::directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lftest::TempDir data, elsewhere;
        const fs::path save = data.path() / "UserStorageInfo.json";
        c.make(save, elsewhere.path());
        StorageManager& store = StoreIn(data.path());  // returns at once: nothing is opened
        EXPECT_EQ(store.userStorageInfo, UserInfo{});
        EXPECT_FALSE(store.SaveBlocked());
        EXPECT_EQ(log.CountLevel(lf::Log::Level::Warning), 1);
        EXPECT_EQ(log.CountContaining(c.kind), 1);
        auto aside = Aside(data.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(fs::symlink_status(aside[0]).type(), c.asideType);
        if (c.asideType == fs::file_type::directory) {
            EXPECT_EQ(ReadText(aside[0] / "keep.txt"), "mine");
        }
        if (*c.survivor) {
            EXPECT_EQ(fs::symlink_status(elsewhere.path() / c.survivor).type(), c.survivorType);
        }
        EXPECT_TRUE(fs::is_character_file("/dev/null"));
        store.SetCurrLv(3);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(save)));
        EXPECT_EQ(UserInfoFile::Read(ReadText(save)).info.lv, 3);
    }
}

TEST_F(SaveFileFaults, ASaveFileOverTheCapIsKeptAsideUnreadAndTheStoreStillHasARecord) {
    const size_t cap = StorageManager::kMaxSaveBytes;
    auto padded = [](const std::string& record, size_t size) {
        return record + std::string(size - record.size(), ' ');
    };
    std::string skins = R"({"lv":4,"ownSkinIDs":[0)";
    while (skins.size() < 40u * 1000 * 1000) skins += ",1,2,3,4,5,6,7,8,9";
    skins += "]}";
    struct Case {
        const char* name;
        std::string text;  // the file's bytes ("" with `sparse`: a hole of that size)
        uint64_t sparse;
        bool keptAside;
        int32_t lv;
    };
    const Case cases[] = {
        {"a record padded to exactly the cap", padded(kSaved, cap), 0, false, 9},
        {"one byte over the cap", padded(kSaved, cap + 1), 0, true, 1},
        {"40 MB of skin ids", skins, 0, true, 1},
        {"600 MB of nothing", "", uint64_t(600) << 20, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lftest::TempDir data;
        const fs::path save = data.path() / "UserStorageInfo.json";
        if (c.sparse) {
            std::ofstream(save).close();
            fs::resize_file(save, c.sparse);
        } else {
            data.Write("UserStorageInfo.json", c.text);
        }
        StorageManager& store = StoreIn(data.path());
        EXPECT_EQ(store.userStorageInfo.lv, c.lv);
        auto aside = Aside(data.path());
        ASSERT_EQ(aside.size(), c.keptAside ? 1u : 0u);
        if (c.keptAside) {
            EXPECT_EQ(log.CountContaining("too large"), 1);
            EXPECT_EQ(fs::file_size(aside[0]), c.sparse ? c.sparse : c.text.size());
            if (!c.sparse) {
                EXPECT_TRUE(ReadText(aside[0]) == c.text);  // byte for byte
            }
        }
        store.Save();
        EXPECT_EQ(UserInfoFile::Read(ReadText(save)).info.lv, c.lv);
    }
}

// Runs `body` in a child process as the unprivileged user "nobody" when the tests run as root (root
// reads and writes whatever the file modes say), so file permissions mean what they say; as any
// other user it just runs in the child. Returns the child's exit status.
int InChildWithoutPrivileges(const std::function<int()>& body) {
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (::getuid() == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(90);
        }
        _exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

TEST_F(SaveFileFaults, ASaveFileTheGameMayNotReadIsNeverKeptAsideNorReplaced) {
    struct Case {
        const char* name;
        mode_t fileMode, folderMode;
        int32_t lvLoaded;   // what the store could read
        bool blocked;       // the file is never replaced in this run
        const char* error;  // in the error logged at load or at the first save
    };
    const Case cases[] = {
        {"no permission at all", 0000, 0777, 1, true, "cannot be read"},
        {"write only", 0200, 0777, 1, true, "cannot be read"},
        {"readable in a folder that may not be written", 0644, 0555, 9, false, "Cannot save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lftest::TempDir data;
        const fs::path save = data.Write("UserStorageInfo.json", kSaved);
        ASSERT_EQ(::chmod(save.c_str(), c.fileMode), 0);
        ASSERT_EQ(::chmod(data.path().c_str(), c.folderMode), 0);
        int code = InChildWithoutPrivileges([&] {
            StorageManager& store = StoreIn(data.path());
            if (store.userStorageInfo.lv != c.lvLoaded) return 1;
            if (store.SaveBlocked() != c.blocked) return 2;
            store.SetCurrLv(5);  // play goes on: the level in memory moves
            store.GainSkin(3);
            if (store.GetCurrLv() != 5) return 3;
            if (log.CountContaining(c.error) < 1 || log.CountContaining(save.string()) < 1) return 4;
            if (log.CountContaining("kept aside") != 0) return 5;
            return 0;
        });
        ::chmod(data.path().c_str(), 0755);
        ::chmod(save.c_str(), 0644);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(ReadText(save), kSaved);                             // untouched
        EXPECT_EQ(Entries(data.path()), std::vector<fs::path>{save});  // nothing set aside, no temporary left
    }
}

TEST_F(SaveFileFaults, ASaveFileThatIsASymbolicLinkIsWrittenThroughTheLink) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& save, const fs::path& target)> link;
        std::string targetText;  // "" = the target does not exist yet
        int32_t lvLoaded;
    };
    const Case cases[] = {
        {"an absolute link", [](const fs::path& s, const fs::path& t) { fs::create_symlink(t, s); }, kSaved,
         9},
        {"a relative link",
         [](const fs::path& s, const fs::path& t) {
             fs::create_symlink(fs::path("..") / t.parent_path().filename() / t.filename(), s);
         },
         kSaved, 9},
        {"a chain of two links",
         [](const fs::path& s, const fs::path& t) {
             fs::create_symlink(t, t.parent_path() / "middle.json");
             fs::create_symlink(t.parent_path() / "middle.json", s);
         },
         kSaved, 9},
        {"a link to a file not made yet",
         [](const fs::path& s, const fs::path& t) { fs::create_symlink(t, s); }, "", 1},
        {"a link to a corrupt file", [](const fs::path& s, const fs::path& t) { fs::create_symlink(t, s); },
         "{\"lv\":", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lftest::TempDir root;
        fs::create_directories(root.path() / "data");
        fs::create_directories(root.path() / "synced");
        const fs::path save = root.path() / "data" / "UserStorageInfo.json";
        const fs::path target = root.path() / "synced" / "progress.json";
        if (!c.targetText.empty()) root.Write("synced/progress.json", c.targetText);
        c.link(save, target);
        StorageManager& store = StoreIn(root.path() / "data");
        EXPECT_EQ(store.userStorageInfo.lv, c.lvLoaded);
        store.SetCurrLv(6);
        EXPECT_TRUE(fs::is_symlink(save));  // the link stays a link
        EXPECT_EQ(UserInfoFile::Read(ReadText(target)).info.lv, 6);
        EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
        EXPECT_FALSE(fs::exists(save.string() + ".tmp"));
        auto aside = Aside(root.path() / "synced", "progress.json");
        ASSERT_EQ(aside.size(), c.lvLoaded == 1 && !c.targetText.empty() ? 1u : 0u);
        if (!aside.empty()) {
            EXPECT_EQ(ReadText(aside[0]), c.targetText);  // set aside beside its target
        }
    }
}

TEST_F(SaveFileFaults, FifosAsTheSaveFileAndTheSdkSettingsDoNotHoldUpTheGame) {
    lftest::TempDir data;
    ASSERT_EQ(::mkfifo((data.path() / "UserStorageInfo.json").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((data.path() / "sdk.json").c_str(), 0644), 0);
    lftest::GameHarness::Options o;
    o.dataDir = data.path();
    lftest::GameHarness h(o);
    h.StepFrames(10);
    EXPECT_EQ(h.log().CountContaining("sdk.json: cannot be read (a FIFO)"), 1);
    EXPECT_EQ(Aside(data.path()).size(), 1u);
    EXPECT_TRUE(fs::is_fifo(data.path() / "sdk.json"));  // only read, never moved
}

// Toasts showing `text` right now.
int Toasts(const std::string& text) {
    if (!MessageManager::I) return 0;
    int n = 0;
    for (lf::Transform* child : MessageManager::I->transform().children()) {
        lf::Text* t = child->gameObject().activeSelf() ? child->GetComponentInChildren<lf::Text>() : nullptr;
        if (t && t->text() == text) ++n;
    }
    return n;
}

TEST_F(SaveFileFaults, ThePlayerIsToldWhenProgressCannotBeReadOrSaved) {
    // Saving fails while a folder stands where the temporary file goes (also as root); the game
    // saves at start, before any toast can show, so the first toast waits for the scene.
    const std::string cannotSave = "Your progress cannot be saved";
    lftest::TempDir data;
    data.Write("UserStorageInfo.json", kSaved);
    fs::create_directory(data.path() / "UserStorageInfo.json.tmp");
    {
        lftest::GameHarness::Options o;
        o.dataDir = data.path();
        lftest::GameHarness h(o);
        h.StepFrames(5);
        EXPECT_EQ(Toasts(cannotSave), 1);
        EXPECT_EQ(GameManager::I->lv(), 9);  // what was read plays on
        StorageManager::Instance().SetCurrLv(10);
        EXPECT_EQ(Toasts(cannotSave), 1);  // once per run of failures
        fs::remove(data.path() / "UserStorageInfo.json.tmp");
        StorageManager::Instance().SetCurrLv(11);
        fs::create_directory(data.path() / "UserStorageInfo.json.tmp");
        StorageManager::Instance().SetCurrLv(12);
        EXPECT_EQ(Toasts(cannotSave), 2);
        EXPECT_GE(h.log().CountContaining("Cannot save"), 3);
    }
    EXPECT_EQ(UserInfoFile::Read(ReadText(data.path() / "UserStorageInfo.json")).info.lv, 11);
    fs::remove(data.path() / "UserStorageInfo.json.tmp");

    // A save file that may not be read: told at start, and the file stays as it was.
    const fs::path save = data.Write("UserStorageInfo.json", kSaved);
    ASSERT_EQ(::chmod(save.c_str(), 0000), 0);
    ASSERT_EQ(::chmod(data.path().c_str(), 0777), 0);
    int code = InChildWithoutPrivileges([&] {
        lftest::GameHarness::Options o;
        o.dataDir = data.path();
        lftest::GameHarness h(o);
        h.StepFrames(5);
        if (Toasts("Your progress could not be read and will not be saved") != 1) return 1;
        if (GameManager::I->lv() != 1) return 2;
        return 0;
    });
    ::chmod(data.path().c_str(), 0755);
    ::chmod(save.c_str(), 0644);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadText(save), kSaved);
}

}  // namespace
