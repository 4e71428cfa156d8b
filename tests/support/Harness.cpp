/*
 * Gives tests temporary folders, a headless application on a stepped clock and a way to run the
 * executable. The harness constructor resets the static state, settles the data and content
 * folders, then creates and boots the application, because the boot depends on all of these. The
 * step methods then drive that application's engine. Teardown runs the other way, with the
 * application going before the folders it uses.
 */
#include "tests/support/Harness.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>

#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/core/StaticResets.h"
#include "engine/time/Time.h"

namespace lftest {

TempDir::TempDir() {
    std::random_device rd;
    for (int i = 0; i < 100; ++i) {
        auto p = std::filesystem::temp_directory_path() / ("limbfall-test-" + std::to_string(rd()));
        // create_directory returns false when the name is already taken, so the loop draws another
        // number. Other failures throw.
        if (std::filesystem::create_directory(p)) {
            path_ = p;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(const std::string& relative, const std::string& text) const {
    auto p = path_ / relative;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the file is written out before
    // its path is returned.
    std::ofstream(p, std::ios::binary) << text;
    return p;
}

std::string ContentDir() {
    return LF_CONTENT_DIR;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return s;
}

void ResetStatics() {
    lf::StaticResets::RunAll();
}

void OverlayContent(const std::filesystem::path& game, const std::filesystem::path& fixtures,
                    const std::filesystem::path& into) {
    namespace fs = std::filesystem;
    // Scenes is left out here because a link to the whole folder would make the merge below create
    // its links inside the game's own folder.
    for (const auto& e : fs::directory_iterator(game))
        if (e.path().filename() != "Scenes")
            fs::create_directory_symlink(e.path(), into / e.path().filename());
    fs::create_directory_symlink(fixtures, into / "Fixtures");
    fs::create_directory(into / "Scenes");
    // A fixture scene with the same file name as a game scene makes create_symlink throw, so
    // neither can silently replace the other.
    for (const fs::path& dir : {game / "Scenes", fixtures / "Scenes"}) {
        if (!fs::is_directory(dir)) continue;
        for (const auto& e : fs::directory_iterator(dir))
            fs::create_symlink(e.path(), into / "Scenes" / e.path().filename());
    }
}

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options o) {
    ResetStatics();
    lf::Log::SetConsole(false);
    if (o.dataDir.empty()) {
        temp_ = std::make_unique<TempDir>();
        dataDir_ = temp_->path();
    } else {
        dataDir_ = o.dataDir;
    }
    lf::AppOptions a;
    a.headless = true;
    a.scene = o.scene;
    a.style = o.style;
    a.level = o.level;
    a.seed = o.seed;
    a.dev = o.dev;
    a.dataDir = dataDir_.string();
    a.contentDir = o.contentDir.empty() ? ContentDir() : o.contentDir;
    if (!o.fixtures.empty()) {
        overlay_ = std::make_unique<TempDir>();
        OverlayContent(a.contentDir, o.fixtures, overlay_->path());
        a.contentDir = overlay_->path().string();
    }
    // The root is set before the application exists, so the boot already sees the overlay.
    lf::Resources::SetContentRoot(a.contentDir);
    app_ = std::make_unique<lf::Application>(a);
    app_->Boot();
}

GameHarness::~GameHarness() {
    // The application is destroyed while its folders still exist; the TempDir members are removed
    // only after this body ends.
    app_.reset();
    if (overlay_) lf::Resources::SetContentRoot(ContentDir());
    lf::Log::SetConsole(true);
}

void GameHarness::StepFrames(int n) {
    for (int i = 0; i < n; ++i) app_->StepHeadless();
}

void GameHarness::StepSeconds(double seconds) {
    app_->engine().Advance(seconds);
}

void GameHarness::StepGameSeconds(double seconds) {
    lf::Engine& e = app_->engine();
    // The small tolerance absorbs rounding: sixty steps of 1/60 may add up to just under 1.0,
    // which would otherwise cost an extra frame.
    const double until = lf::Time::timeAsDouble() + seconds - 1e-9;
    // Game time may stand still during a freeze, so unscaled time bounds the loop.
    const double realLimit = lf::Time::unscaledTimeAsDouble() + 60.0;
    while (lf::Time::timeAsDouble() < until && lf::Time::unscaledTimeAsDouble() < realLimit) {
        // Read again for each frame, since the game may change its target rate while running; a
        // rate of zero or less falls back to 60.
        const int fps = lf::Time::targetFrameRate() > 0 ? lf::Time::targetFrameRate() : 60;
        e.Frame(1.0 / fps);
    }
}

CommandRun RunLimbfall(const std::string& args) {
    // The shell splits and expands the arguments, so a caller must quote values that contain
    // spaces.
    std::string cmd = std::string(LF_LIMBFALL_EXE) + " " + args + " 2>&1";
    CommandRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    int st = pclose(p);
    // A command that did not exit normally gives -1, the same status as when popen fails.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

}  // namespace lftest
