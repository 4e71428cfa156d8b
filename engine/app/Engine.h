#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace lf {

class SceneAsset;

/// An engine-wide service that takes part in every frame (input, native messages, audio...).
class EngineModule {
public:
    virtual ~EngineModule() = default;
    /// At the start of the frame: platform events, input, native messages.
    virtual void BeginFrame() {}
    /// After end-of-frame destruction (rendering happens after this).
    virtual void EndFrame() {}
    /// Order among modules (lower first).
    virtual int order() const { return 0; }
};

/// One run of the game: the clock, the scene, the task scheduler, the tweens and the modules,
/// and the frame loop that drives them in the engine's order:
///   modules' BeginFrame (events, input, native messages) -> first-frame handlers -> fixed steps
///   (FixedUpdate, physics, contact and trigger events) -> Update -> tasks and real-time timers
///   -> tweens -> LateUpdate -> end-of-frame destruction -> modules' EndFrame -> (render).
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine of the running game, or nullptr. The one way the engine's modules find each
    /// other and the game reaches them (`Engine::Current()->Module<InputModule>()`): modules are
    /// per run, and the static APIs over them (Input, the native bridge) have no other handle.
    /// Set by the constructor, handed back to the previous engine by the destructor.
    static Engine* Current();

    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    TweenManager& tweens() { return tweens_; }
    Scene& scene() { return *scene_; }

    /// Loads a scene file: destroys every object not marked to survive, clones the file's roots
    /// into the scene and runs all their creation handlers in one pass (execution order first).
    void LoadScene(const SceneAsset& asset,
                   const std::function<void(const std::vector<GameObject*>& roots)>& beforeCreation = {});

    /// Runs one frame that took `realSeconds` of real time (headless: 1 / target frame rate).
    void Frame(double realSeconds);
    /// Runs frames of 1 / target frame rate until `seconds` of real time have passed.
    void Advance(double seconds);

    /// The module of type M, created on first use.
    template <class M>
    M& Module() {
        auto it = modules_.find(typeid(M));
        if (it != modules_.end()) return static_cast<M&>(*it->second);
        auto m = std::make_unique<M>();
        M& ref = *m;
        modules_.emplace(typeid(M), std::move(m));
        moduleOrder_.push_back(&ref);
        std::stable_sort(moduleOrder_.begin(), moduleOrder_.end(),
                         [](EngineModule* a, EngineModule* b) { return a->order() < b->order(); });
        return ref;
    }
    template <class M>
    M* FindModule() const {
        auto it = modules_.find(typeid(M));
        return it == modules_.end() ? nullptr : static_cast<M*>(it->second.get());
    }

    /// Asks the loop to stop after this frame with `code`.
    void Quit(int code = 0) {
        quit_ = true;
        exitCode_ = code;
    }
    bool quitRequested() const { return quit_; }
    int exitCode() const { return exitCode_; }
    /// Headless runs have no window, GL context or audio device.
    bool headless() const { return headless_; }
    void headless(bool h) { headless_ = h; }

private:
    Clock clock_;
    Scheduler scheduler_;
    TweenManager tweens_;
    std::unique_ptr<Scene> scene_;
    std::map<std::type_index, std::unique_ptr<EngineModule>> modules_;
    std::vector<EngineModule*> moduleOrder_;
    double fixedAccumulator_ = 0.0;
    bool quit_ = false;
    int exitCode_ = 0;
    bool headless_ = true;
    Engine* previous_ = nullptr;

    static void MakeCurrent(Engine* engine);
};

}  // namespace lf
