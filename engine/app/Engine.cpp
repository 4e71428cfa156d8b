#include "engine/app/Engine.h"

#include <algorithm>

#include "engine/app/EngineWiring.h"
#include "engine/assets/Cloner.h"
#include "engine/assets/Prefab.h"

namespace lf {

namespace {
Engine* g_engine = nullptr;
}

// The ambient pointers, all set here and nowhere else: the running engine, and the four the lower
// layers' static APIs read (Time, the waits, Tweens, GameObject::Create and Instantiate). An
// engine made while another runs (a test's second engine) takes over; its end hands back.
void Engine::MakeCurrent(Engine* engine) {
    g_engine = engine;
    Clock::SetCurrent(engine ? &engine->clock_ : nullptr);
    Scheduler::SetCurrent(engine ? &engine->scheduler_ : nullptr);
    TweenManager::SetCurrent(engine ? &engine->tweens_ : nullptr);
    Scene::SetActive(engine ? engine->scene_.get() : nullptr);
}

Engine::Engine() : previous_(g_engine) {
    EngineWiring::Install();
    scene_ = std::make_unique<Scene>("Scene");
    MakeCurrent(this);
}

Engine::~Engine() {
    // Objects first (their handlers may still use the clock and the scheduler), then frames.
    scene_.reset();
    moduleOrder_.clear();
    modules_.clear();
    scheduler_.DestroyAll();
    MakeCurrent(previous_);
}

Engine* Engine::Current() {
    return g_engine;
}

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
