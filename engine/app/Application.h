#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/FrameStats.h"
#include "engine/app/Options.h"

namespace lf {

class GameObject;

/// The program: command line, boot (logging, folders, random seed, content, start scene) and
/// the main loop (headless with a virtual clock, or the window loop of the platform layer).
class Application {
public:
    /// Adjusts the freshly cloned start scene before any creation handler runs (the game uses it
    /// to apply `--style`). Hooks run in registration order.
    using SceneHook = std::function<void(const std::vector<GameObject*>& roots, const AppOptions& options)>;
    static void AddSceneHook(SceneHook hook);

    /// The program run by `--check-content` instead of the game (the game registers it): checks
    /// the content folder and returns the exit status (0 clean, 2 faults).
    using ContentChecker = std::function<int(const AppOptions& options)>;
    static void SetContentChecker(ContentChecker checker);

    /// Runs at the end of a run, while the loop's renderer (if any) is still bound, with the exit
    /// status so far; returns the new one. Hooks run in registration order.
    using ExitHook = std::function<int(Application& app, int code)>;
    static void AddExitHook(ExitHook hook);
    /// Runs the exit hooks (the loops call this once after their last frame).
    int RunExitHooks(int code);

    /// Options of the running application (defaults when none runs): the game components that
    /// follow the command line (`--level`, `--dev`, `--show`) read them at creation, as a
    /// prefab's component has no other way to the program's options. Set by the constructor.
    static const AppOptions& Options();

    /// Parses the command line. Returns nothing on success, or the exit code after printing
    /// help (0) or a message for an unknown option or a bad value (2).
    static std::optional<int> Parse(int argc, char** argv, AppOptions& out);
    /// Parse, boot and run; bad options or content exit with status 2 and a clear message.
    static int Main(int argc, char** argv);

    explicit Application(AppOptions options);
    ~Application();

    /// Sets up the run and loads the start scene; throws ContentError for bad content and
    /// std::runtime_error for other start-up failures.
    void Boot();
    /// Sets up logging, the content and data folders and the random seed (the part of Boot
    /// that `--check-content` shares).
    void Prepare();
    /// Runs until `--frames` frames have passed or the game quits; returns the exit status.
    int Run();
    /// One headless frame of 1 / target frame rate.
    void StepHeadless();

    Engine& engine() { return *engine_; }
    const AppOptions& options() const { return options_; }
    /// Frame statistics of this run (the loops add frames; `--stats` writes them at exit).
    FrameStats& frameStats() { return stats_; }

private:
    AppOptions options_;
    std::unique_ptr<Engine> engine_;
    FrameStats stats_;
    Application* previous_ = nullptr;
};

}  // namespace lf
