/*
 * Pushes the presentation settings from a scene component into the static GameMaster fields and
 * the render settings, which other code reads. A scene hook can overwrite the component's style
 * field first; Awake then applies whatever the field holds.
 */
#include "game/art/GlobalControl.h"

#include "engine/app/Application.h"
#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"
#include "game/art/GameMaster.h"

void GlobalControl::Apply() {
    // GameMaster and RenderSettings each hold a copy of the style, so they have to be written
    // together to agree.
    GameMaster::style = gameControl;
    GameMaster::isUsePop_upWindows = isUsePop_upWindows;
    // The renderer and the UI draw the art set the game runs in.
    lf::RenderSettings::style(gameControl == GameInfor::GC_PIXEL ? lf::RenderStyle::Pixel
                                                                 : lf::RenderStyle::HD);
}

void GlobalControl::Awake() {
    Apply();
}

namespace {
const auto kReg = lf::Register<GlobalControl>("GlobalControl")
                      .Field("gameControl", &GlobalControl::gameControl)
                      .Field("isUsePop_upWindows", &GlobalControl::isUsePop_upWindows)
                      .ExecutionOrder(-1000);

// `--style hd|pixel` replaces the scene's choice before any creation handler runs.
const bool kStyleHook = [] {
    // The hook changes the component's field and not GameMaster, because Apply would overwrite
    // GameMaster from the field anyway.
    lf::Application::AddSceneHook(
        [](const std::vector<lf::GameObject*>& roots, const lf::AppOptions& options) {
            if (options.style.empty()) return;
            // Any non-empty value other than "pixel" selects HD.
            GameInfor style = options.style == "pixel" ? GameInfor::GC_PIXEL : GameInfor::GC_HD;
            for (lf::GameObject* r : roots)
                for (GlobalControl* g : r->GetComponentsInChildren<GlobalControl>(true))
                    g->gameControl = style;
        });
    return true;
}();
}  // namespace
