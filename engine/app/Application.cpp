/*
 * Carries one run of the program from command line to exit code. Main parses the options, builds
 * the application, then either hands over to a registered content checker or boots the engine,
 * loads the scene and runs frames, windowed or headless. Hooks, the checker and the pointer to the
 * current application are shared by the whole process, so hooks must be registered before the
 * scene loads or the run ends to take effect.
 */
#include "engine/app/Application.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>

#include "engine/app/EngineWiring.h"
#include "engine/app/WindowLoop.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"

namespace lf {

namespace {
// A function-local static is built on first use, so hooks can be added during static
// initialisation in whatever order the translation units start.
std::vector<Application::SceneHook>& hooks() {
    static std::vector<Application::SceneHook> h;
    return h;
}
std::vector<Application::ExitHook>& exitHooks() {
    static std::vector<Application::ExitHook> h;
    return h;
}
Application::ContentChecker& contentChecker() {
    static Application::ContentChecker c;
    return c;
}
Application* g_app = nullptr;

}  // namespace

void Application::AddSceneHook(SceneHook hook) {
    hooks().push_back(std::move(hook));
}
void Application::AddExitHook(ExitHook hook) {
    exitHooks().push_back(std::move(hook));
}
int Application::RunExitHooks(int code) {
    // Hooks run in registration order and each receives the code the previous one returned, so the
    // last has the final say.
    for (auto& h : exitHooks()) code = h(*this, code);
    return code;
}
void Application::SetContentChecker(ContentChecker checker) {
    contentChecker() = std::move(checker);
}

const AppOptions& Application::Options() {
    static const AppOptions defaults;
    return g_app ? g_app->options_ : defaults;
}

std::optional<int> Application::Parse(int argc, char** argv, AppOptions& o) {
    return ParseAppOptions(argc, argv, o);
}

// previous_ takes the old pointer before the body replaces it, so nested applications must be
// destroyed in reverse order of creation.
Application::Application(AppOptions options) : options_(std::move(options)), previous_(g_app) {
    g_app = this;
}

Application::~Application() {
    // The engine goes first, so code running in its teardown still reads this run's options
    // through Options().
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
    // A given seed makes the random sequence repeatable, and 0 counts as given.
    Random::Seed(options_.seed ? *options_.seed : std::random_device{}());
}

void Application::Boot() {
    Prepare();

    engine_ = std::make_unique<Engine>();
    engine_->headless(options_.headless);
    EngineWiring::StartRun(*engine_, options_);
    auto scene = Resources::Load<SceneAsset>("Scenes/" + options_.scene);
    if (!scene) throw ContentError("content/Scenes/" + options_.scene + ".scene.json", "", "no such scene");
    engine_->LoadScene(*scene, [this](const std::vector<GameObject*>& roots) {
        for (auto& h : hooks()) h(roots, options_);
    });
}

void Application::StepHeadless() {
    // A target of 30 steps 1/30 s of game time; zero or a negative target falls back to 1/60 s.
    int fps = engine_->clock().targetFrameRate > 0 ? engine_->clock().targetFrameRate : 60;
    engine_->Frame(1.0 / fps);
}

int Application::Run() {
    // A screenshot or kill GIF takes the window loop even when headless is set.
    if (!options_.headless || !options_.screenshot.empty() || !options_.killGif.empty()) {
        return RunWindowLoop(*this);
    }
    stats_.Describe("mode", "headless");
    using Clock = std::chrono::steady_clock;
    // A negative frame count runs until something requests quit; 0 runs no frame.
    for (int i = 0; options_.frames < 0 || i < options_.frames; ++i) {
        auto start = Clock::now();
        StepHeadless();
        stats_.AddFrame(std::chrono::duration<double, std::milli>(Clock::now() - start).count(), 0);
        if (engine_->quitRequested()) return RunExitHooks(engine_->exitCode());
    }
    return RunExitHooks(0);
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
            // A failed stats write turns success into 1 but keeps an earlier failure code.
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
