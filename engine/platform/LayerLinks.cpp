// Connects the platform and render layers to the UI and input layers at start-up: the window's
// events feed input, the view size and the art set feed the UI, and the canvases draw into the
// renderer's UI list. Kept here so that neither side includes the other.
#include "engine/input/InputModule.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/UiRenderHooks.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiScreen.h"

namespace lf {

namespace {

const bool g_linked = [] {
    Window::AddEventListener([](const SDL_Event& e) {
        if (InputModule* input = InputModule::Current()) FeedSdlEvent(*input, e);
    });
    Screen::AddSizeListener([](int w, int h) { UiScreen::SetSize(glm::vec2(float(w), float(h))); });
    UiScreen::SetSize(glm::vec2(float(Screen::width()), float(Screen::height())));
    RenderSettings::AddStyleListener([](RenderStyle s) { UiStyle::SetPixelStyle(s == RenderStyle::Pixel); });
    UiStyle::SetPixelStyle(RenderSettings::style() == RenderStyle::Pixel);
    UiRenderHooks::Add([](UiDrawList& list) { Canvas::DrawAll(list); });
    return true;
}();

}  // namespace

}  // namespace lf
