#include "engine/app/Application.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>

#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"

namespace lf {

namespace {
std::vector<Application::SceneHook>& hooks() {
    static std::vector<Application::SceneHook> h;
    return h;
}
Application::Runner& windowRunner() {
    static Application::Runner r;
    return r;
}
Application::ContentChecker& contentChecker() {
    static Application::ContentChecker c;
    return c;
}
Application* g_app = nullptr;
}  // namespace

void Application::AddSceneHook(SceneHook hook) { hooks().push_back(std::move(hook)); }
void Application::SetWindowRunner(Runner runner) { windowRunner() = std::move(runner); }
void Application::SetContentChecker(ContentChecker checker) {
    contentChecker() = std::move(checker);
}

const AppOptions& Application::Options() {
    static const AppOptions defaults;
    return g_app ? g_app->options_ : defaults;
}

std::optional<int> Application::Parse(int argc, char** argv, AppOptions& o) {
    CLI::App cli{"Limbfall: grab a ragdoll by a limb, drag it over the wall and let go onto the hazards.",
                 "limbfall"};
    cli.add_flag("--headless", o.headless, "Run without a window, GL context or audio device");
    cli.add_option("--frames", o.frames, "Exit after N frames")->check(CLI::PositiveNumber);
    cli.add_option("--screenshot", o.screenshot, "Write the last frame as a PNG file (works with no display)");
    cli.add_option("--style", o.style, "Art set: hd or pixel (default: the scene's)")
        ->check(CLI::IsMember({"hd", "pixel"}));
    cli.add_option("--data-dir", o.dataDir, "Persistent data folder (default: the user's preference folder)");
    cli.add_option("--content", o.contentDir, "Content folder (default: content next to the executable)");
    cli.add_option("--scene", o.scene, "Scene under content/Scenes/ to start (default: Main)");
    cli.add_option("--level", o.level, "Level number to play")->check(CLI::PositiveNumber);
    uint64_t seed = 0;
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the shared random source");
    cli.add_option("--log-file", o.logFile, "Also write the log to this file");
    cli.add_option("--show", o.show,
                   "Open a screen once the first level has loaded: EndView, ShopDialog or SetDialog "
                   "(for screenshots; dialogs take the art set's own template)")
        ->check(CLI::IsMember({"EndView", "ShopDialog", "SetDialog"}));
    cli.add_flag("--dev", o.dev,
                 "Development keys: Space pause/resume with the UI hidden, L the tool's level, P/N previous/next "
                 "level, G +10000000 gold");
    cli.add_flag("--check-content", o.checkContent,
                 "Check every level and scene of the content folder, list each fault with its file and JSON "
                 "path, and exit (status 2 when there is any)");
    cli.add_flag("--bot", o.bot,
                 "The game plays itself through pointer input: drags characters onto the hazards, takes the "
                 "rewards, closes ads (headless, or in a window to watch)");
    cli.add_option("--bot-report", o.botReport,
                   "With --bot: write a JSON table of the levels played (level, result, attempts, seconds, "
                   "kill cause, escapes)");
    cli.add_option("--bot-levels", o.botLevels, "With --bot: quit with status 0 after N levels won")
        ->check(CLI::PositiveNumber);
    cli.add_option("--bot-timeout", o.botTimeout,
                   "With --bot: seconds of game time before a level is given up and restarted (default 60)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--quality", o.quality,
                   "HD render quality: auto (steps MSAA, shadow map and render scale down when frames miss 60 FPS "
                   "and back up when there is room), low, medium or high (default auto)")
        ->check(CLI::IsMember({"auto", "low", "medium", "high"}));
    cli.add_option("--stats", o.stats,
                   "At exit write JSON frame statistics: frame count, frame time median/95th/99th percentile/max, "
                   "frames over 16.7 ms, draw calls per frame, peak RSS, quality steps taken");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }
    if (seedOpt->count()) o.seed = seed;
    return std::nullopt;
}

Application::Application(AppOptions options) : options_(std::move(options)), previous_(g_app) { g_app = this; }

Application::~Application() {
    engine_.reset();
    g_app = previous_;
}

void Application::Prepare() {
    if (!options_.logFile.empty()) Log::SetFile(options_.logFile);
    if (!options_.contentDir.empty()) Resources::SetContentRoot(options_.contentDir);
    const auto& root = Resources::ContentRoot();
    if (!std::filesystem::is_directory(root))
        throw std::runtime_error("content folder not found: " + root.string() + " (use --content DIR)");
    if (!options_.dataDir.empty()) DataFolder::Set(options_.dataDir);
    Random::Seed(options_.seed ? *options_.seed : std::random_device{}());
}

void Application::Boot() {
    Prepare();

    engine_ = std::make_unique<Engine>();
    engine_->headless(options_.headless);
    auto scene = Resources::Load<SceneAsset>("Scenes/" + options_.scene);
    if (!scene)
        throw ContentError("content/Scenes/" + options_.scene + ".scene.json", "", "no such scene");
    engine_->LoadScene(*scene, [this](const std::vector<GameObject*>& roots) {
        for (auto& h : hooks()) h(roots, options_);
    });
}

void Application::StepHeadless() {
    int fps = engine_->clock().targetFrameRate > 0 ? engine_->clock().targetFrameRate : 60;
    engine_->Frame(1.0 / fps);
}

int Application::Run() {
    if (!options_.headless || !options_.screenshot.empty()) {
        if (!windowRunner()) {
            std::cerr << "limbfall: this build has no window or renderer; run with --headless (and without "
                         "--screenshot)\n";
            return 2;
        }
        return windowRunner()(*this);
    }
    stats_.Describe("mode", "headless");
    using Clock = std::chrono::steady_clock;
    for (int i = 0; options_.frames < 0 || i < options_.frames; ++i) {
        auto start = Clock::now();
        StepHeadless();
        stats_.AddFrame(std::chrono::duration<double, std::milli>(Clock::now() - start).count(), 0);
        if (engine_->quitRequested()) return engine_->exitCode();
    }
    return 0;
}

int Application::Main(int argc, char** argv) {
    AppOptions options;
    if (auto code = Parse(argc, argv, options)) return *code;
    try {
        Application app(std::move(options));
        if (app.options().checkContent) {
            if (!contentChecker()) {
                std::cerr << "limbfall: this build has no content checker\n";
                return 2;
            }
            app.Prepare();
            return contentChecker()(app.options());
        }
        app.Boot();
        int code = app.Run();
        std::string error;
        if (!app.options().stats.empty() && !app.frameStats().Write(app.options().stats, error)) {
            std::cerr << "limbfall: " << error << "\n";
            if (code == 0) code = 1;
        }
        return code;
    } catch (const ContentError& e) {
        std::cerr << "limbfall: bad content: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "limbfall: " << e.what() << "\n";
        return 2;
    }
}

}  // namespace lf
