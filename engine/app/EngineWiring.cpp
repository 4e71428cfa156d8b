#include "engine/app/EngineWiring.h"

#include <algorithm>
#include <mutex>

#include "engine/app/Engine.h"
#include "engine/app/Options.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/Cloner.h"
#include "engine/assets/RectFields.h"
#include "engine/assets/Registry.h"
#include "engine/audio/AudioLoaders.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/SceneServices.h"
#include "engine/input/InputModule.h"
#include "engine/input/SdlInput.h"
#include "engine/physics/PhysicsLoaders.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderLoaders.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/UiRenderHooks.h"
#include "engine/rig/RigLoaders.h"
#include "engine/time/Task.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLoaders.h"

// What stays a static registration, and why: component types (`Register<Foo>(...)` next to each
// component: order-free, one declaration per type, and the game adds its own that way), the
// resets of static slots between runs (StaticResets: order-free), and what the game and the
// desktop SDK register with the engine from above (the content checker, the `--style` adapter
// of the scene's style switch, the native SDK's methods), which the engine cannot name.

namespace lf {

namespace {

bool SetRectVec2(Transform& t, std::string_view field, glm::vec2 v) {
    auto& rt = static_cast<RectTransform&>(t);
    if (field == "anchorMin")
        rt.anchorMin(v);
    else if (field == "anchorMax")
        rt.anchorMax(v);
    else if (field == "pivot")
        rt.pivot(v);
    else if (field == "sizeDelta")
        rt.sizeDelta(v);
    else if (field == "anchoredPosition")
        rt.anchoredPosition(v);
    else if (field == "offsetMin")
        rt.offsetMin(v);
    else if (field == "offsetMax")
        rt.offsetMax(v);
    else
        return false;
    return true;
}

void InstallOnce() {
    // Core: the scene clones through assets, makes UI transforms through ui, ends owned tasks
    // through time, and reads component types from the registry.
    SceneServices& scene = SceneServices::Get();
    scene.clone = [](const GameObject& source, ObjectStore& store) -> GameObject& {
        return Cloner::Clone(source, store);
    };
    scene.makeRectTransform = []() -> std::unique_ptr<Transform> {
        return std::make_unique<RectTransform>();
    };
    scene.cancelOwnedTasks = &CancelOwnedTasks;
    scene.findType = [](std::type_index type) -> const TypeInfo* {
        const TypeInfo* info = Registry::Get().Find(type);
        if (info) info->fields();  // resolves inherited fields and the execution order
        return info;
    };
    scene.executionOrder = [](const TypeInfo& type) { return type.executionOrder; };
    scene.typeName = [](const TypeInfo& type) -> const std::string& { return type.name; };
    scene.gameTime = &Time::timeAsDouble;

    // Assets: prefabs and clones reach a RectTransform's own fields.
    RectFields& rect = RectFields::Get();
    rect.copy = [](const Transform& source, Transform& destination) {
        static_cast<RectTransform&>(destination).CopyRectFrom(static_cast<const RectTransform&>(source));
    };
    rect.setVec2 = &SetRectVec2;

    // Asset loaders and built-in assets, layer by layer. Resources picks a loader by the type
    // asked for and the file's extension, so this list is complete rather than ordered.
    RegisterBuiltinMeshes();
    RegisterMaterialLoader();
    RegisterMeshLoader();
    RegisterShapeMeshLoader();
    RegisterTextureLoader();
    RegisterRenderTextureLoaders();
    RegisterSpriteLoader();
    RegisterFontLoader();
    RegisterAudioClipLoader();
    RegisterPhysicMaterialLoader();
    RegisterAnimatorControllerLoader();
    RegisterPrefabLoaders();

    // Platform: every event the window polls reaches the running engine's input.
    Window::AddEventListener([](const SDL_Event& e) {
        if (InputModule* in = InputModule::Current()) FeedSdlEvent(*in, e);
    });

    // Render: the UI is drawn over the 3D view every frame, the canvases of the active scene.
    UiRenderHooks::Add([](UiDrawList& list) { Canvas::DrawAll(list); });
}

// Content loads before any Engine exists (the content check, tools, tests that read a prefab),
// so the services are in place as the program starts. Safe at that point: everything Install
// touches is built on first use.
const bool kInstalled = (EngineWiring::Install(), true);

}  // namespace

void EngineWiring::Install() {
    static std::once_flag once;
    std::call_once(once, InstallOnce);
}

void EngineWiring::StartRun(Engine& engine, const AppOptions& options) {
    // The modules of a run, in the order their BeginFrame runs (EngineModule::order): platform
    // input first, then the native side's messages, then sound, which also ends the frame by
    // advancing every voice on the frame's real time.
    engine.Module<InputModule>();
    engine.Module<NativeMessageModule>();
    engine.Module<AudioModule>();
    // `--style` applies to every scene; a game component that sets the style at its creation
    // reads the same option through the scene hook the game registers.
    if (options.style == "hd") RenderSettings::style(RenderStyle::HD);
    if (options.style == "pixel") RenderSettings::style(RenderStyle::Pixel);
}

// One frame, in the engine's order. Everything a frame runs is here or named here.
void Engine::Frame(double realSeconds) {
    Clock& c = clock_;
    c.frameCount += 1;
    c.unscaledDeltaTime = realSeconds;
    c.unscaledTime += realSeconds;
    double dt = std::min(realSeconds, double(c.maximumDeltaTime)) * c.timeScale;
    c.deltaTime = dt;
    c.time += dt;

    // 1. Modules (order -100 input, 10 native messages, 100 audio): platform events, input,
    //    native messages. A module may be created while modules run (a message handler playing
    //    the first sound): walk a snapshot, the new one joins next frame.
    const std::vector<EngineModule*> modules = moduleOrder_;
    for (EngineModule* m : modules) m->BeginFrame();
    // 2. Pending first-frame handlers (Start), before anything updates.
    scene_->RunStarts();

    // 3. Fixed steps of scaled time: FixedUpdate, the physics step (the physics world is a
    //    scene system: it writes bodies back to transforms, then delivers trigger-stay and
    //    contact-start events).
    fixedAccumulator_ += dt;
    const double step = c.fixedDeltaTime;
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        c.fixedTime += step;
        c.inFixedStep = true;
        scene_->RunFixedUpdate(float(step));
        c.inFixedStep = false;
    }

    // 4. Update. 5. Task resumptions and real-time timers. 6. Tweens. 7. LateUpdate.
    scene_->RunUpdate();
    scheduler_.Resume(c);
    tweens_.Update(c);
    scene_->RunLateUpdate();
    // 8. End-of-frame destruction (Destroy, and Destroy with a delay that has passed).
    scene_->RunEndOfFrame(c.time);
    // 9. Modules' EndFrame (audio advances its voices); the window loop renders after this.
    const std::vector<EngineModule*> endModules = moduleOrder_;
    for (EngineModule* m : endModules) m->EndFrame();
}

}  // namespace lf
