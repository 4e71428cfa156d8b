#include "game/fw/Fw.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticResets.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "game/fw/AudioManager.h"
#include "game/fw/DialogManager.h"
#include "game/fw/MessageManager.h"
#include "game/fw/ViewManager.h"

lf::Ref<lf::Canvas> Fw::canvas;
lf::Ref<lf::CanvasScaler> Fw::canvasScaler;
lf::Ref<lf::Camera> Fw::uiCamera;
lf::Ref<lf::EventSystem> Fw::eventSystem;

// This and the three accessors below return a copy of the reference, so a manager registered later
// is not seen through a copy taken earlier.
lf::Ref<ViewManager> Fw::View() {
    return ViewManager::I;
}
lf::Ref<DialogManager> Fw::Dialog() {
    return DialogManager::I;
}
lf::Ref<MessageManager> Fw::Message() {
    return MessageManager::I;
}
lf::Ref<AudioManager> Fw::Audio() {
    return AudioManager::I;
}

void Fw::Awake() {
    if (lf::Scene* s = gameObject().scene()) s->DontDestroyOnLoad(gameObject());
    lf::Time::targetFrameRate(60);
    // Self first, then active descendants depth first; what is not found stays empty.
    canvas = lf::Ref<lf::Canvas>(GetComponentInChildren<lf::Canvas>());
    // The search happens once, here, so a component added below the root afterwards is not picked
    // up.
    canvasScaler = lf::Ref<lf::CanvasScaler>(GetComponentInChildren<lf::CanvasScaler>());
    uiCamera = lf::Ref<lf::Camera>(GetComponentInChildren<lf::Camera>());
    eventSystem = lf::Ref<lf::EventSystem>(GetComponentInChildren<lf::EventSystem>());
}

namespace {
const auto kReg = lf::Register<Fw>("Fw");
const bool kReset = [] {
    lf::StaticResets::Add([] {
        Fw::canvas.reset();
        Fw::canvasScaler.reset();
        Fw::uiCamera.reset();
        Fw::eventSystem.reset();
    });
    return true;
}();
}  // namespace
