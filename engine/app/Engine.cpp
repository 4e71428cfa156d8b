#include "engine/app/Engine.h"

#include <algorithm>

#include "engine/assets/Cloner.h"
#include "engine/assets/Prefab.h"

namespace lf {

namespace {
Engine* g_engine = nullptr;
}

Engine::Engine() : previous_(g_engine) {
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

void Engine::Frame(double realSeconds) {
    Clock& c = clock_;
    c.frameCount += 1;
    c.unscaledDeltaTime = realSeconds;
    c.unscaledTime += realSeconds;
    double dt = std::min(realSeconds, double(c.maximumDeltaTime)) * c.timeScale;
    c.deltaTime = dt;
    c.time += dt;

    // A module may be created while modules run (a message handler playing the first sound):
    // walk a snapshot, the new one joins next frame.
    const std::vector<EngineModule*> modules = moduleOrder_;
    for (EngineModule* m : modules) m->BeginFrame();
    scene_->RunStarts();

    fixedAccumulator_ += dt;
    const double step = c.fixedDeltaTime;
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        c.fixedTime += step;
        c.inFixedStep = true;
        scene_->RunFixedUpdate(float(step));
        c.inFixedStep = false;
    }

    scene_->RunUpdate();
    scheduler_.Resume(c);
    tweens_.Update(c);
    scene_->RunLateUpdate();
    scene_->RunEndOfFrame(c.time);
    const std::vector<EngineModule*> endModules = moduleOrder_;
    for (EngineModule* m : endModules) m->EndFrame();
}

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
