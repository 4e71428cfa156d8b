#include "engine/app/Engine.h"

#include <algorithm>

#include "engine/app/EngineWiring.h"
#include "engine/assets/Cloner.h"
#include "engine/assets/Prefab.h"

namespace lf {

namespace {
Engine* g_engine = nullptr;
}

Engine::Engine() : previous_(g_engine) {
    EngineWiring::Install();
    g_engine = this;
    Clock::SetCurrent(&clock_);
    Scheduler::SetCurrent(&scheduler_);
    TweenManager::SetCurrent(&tweens_);
    scene_ = std::make_unique<Scene>("Scene");
    Scene::SetActive(scene_.get());
}

Engine::~Engine() {
    // Objects first (their handlers may still use the clock and the scheduler), then frames.
    scene_.reset();
    moduleOrder_.clear();
    modules_.clear();
    scheduler_.DestroyAll();
    g_engine = previous_;
    if (g_engine) {
        Clock::SetCurrent(&g_engine->clock_);
        Scheduler::SetCurrent(&g_engine->scheduler_);
        TweenManager::SetCurrent(&g_engine->tweens_);
        Scene::SetActive(g_engine->scene_.get());
    } else {
        Clock::SetCurrent(nullptr);
        Scheduler::SetCurrent(nullptr);
        TweenManager::SetCurrent(nullptr);
        Scene::SetActive(nullptr);
    }
}

Engine* Engine::Current() { return g_engine; }

void Engine::LoadScene(const SceneAsset& asset,
                       const std::function<void(const std::vector<GameObject*>& roots)>& beforeCreation) {
    scene_->UnloadAll();
    scene_->name(asset.resourcePath());
    ObjectStore store;
    auto roots = Cloner::CloneAll(asset.roots(), store);
    if (beforeCreation) beforeCreation(roots);
    scene_->Adopt(std::move(store));
}

// Engine::Frame is defined in EngineWiring.cpp, beside the modules and services it runs.

void Engine::Advance(double seconds) {
    double done = 0.0;
    while (done + 1e-9 < seconds) {
        int fps = clock_.targetFrameRate > 0 ? clock_.targetFrameRate : 60;
        double dt = 1.0 / fps;
        Frame(dt);
        done += dt;
    }
}

}  // namespace lf
