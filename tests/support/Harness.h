#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"

namespace lftest {

/// A fresh folder under the system temp folder, removed with its contents at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    /// Writes `text` to `relative` inside the folder (creating sub-folders).
    std::filesystem::path Write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path path_;
};

/// Boots a content scene (by default the whole game, "Main") headless, with a temporary data
/// folder and a fixed seed, and steps it on the virtual clock. Log lines are captured from the
/// start of the boot.
class GameHarness {
public:
    struct Options {
        std::string scene = "Main";
        std::string style;  ///< "", "hd" or "pixel"
        int level = 0;      ///< `--level N` (0: none)
        uint64_t seed = 1;
        bool dev = false;               ///< `--dev` (the developer tool and its keys)
        std::string contentDir;         ///< "" = the build's assembled content folder
        std::filesystem::path dataDir;  ///< "" = a fresh temporary folder
        /// A fixture folder mounted over the content as "Fixtures/" (its Scenes/ join the game's
        /// scenes); "" mounts nothing.
        std::filesystem::path fixtures;
    };
    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();

    lf::Engine& engine() { return app_->engine(); }
    lf::Scene& scene() { return app_->engine().scene(); }
    const lf::Log::Capture& log() const { return log_; }
    lf::Log::Capture& log() { return log_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    /// Runs `n` frames of 1 / target frame rate.
    void StepFrames(int n);
    /// Runs frames until `seconds` of (virtual) real time have passed.
    void StepSeconds(double seconds);
    /// Runs frames of 1 / target frame rate until `seconds` of game time have passed (slow
    /// motion and freezes take longer in real time), or a minute of real time at most.
    void StepGameSeconds(double seconds);

private:
    std::unique_ptr<TempDir> temp_;
    std::unique_ptr<TempDir> overlay_;
    std::filesystem::path dataDir_;
    lf::Log::Capture log_;
    std::unique_ptr<lf::Application> app_;
};

/// Builds in `into` a content folder that links every entry of `content`, mounts `fixtures` as
/// "Fixtures/" and merges the fixtures' Scenes/ with the game's.
void OverlayContent(const std::filesystem::path& content, const std::filesystem::path& fixtures,
                    const std::filesystem::path& into);

/// Clears process-wide singleton slots and switches, as if the process had just started.
void ResetStatics();

/// Path of the build's assembled content folder.
std::string ContentDir();

/// What a run of the game's executable gave: its exit status and everything it printed.
struct CommandRun {
    int status = -1;
    std::string output;
};
/// Runs `limbfall` with `args` (shell words), capturing stdout and stderr.
CommandRun RunLimbfall(const std::string& args);

/// The whole content of a file ("" when it cannot be read).
std::string ReadFile(const std::filesystem::path& file);

}  // namespace lftest
