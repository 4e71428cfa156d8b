#include "engine/ui/UiStyle.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/render/RenderSettings.h"

namespace lf {

bool UiStyle::PixelStyle() {
    return RenderSettings::style() == RenderStyle::Pixel;
}

const char* UiStyle::PixelFontPath() {
    return "Fonts/iosFont";
}

int UiStyle::PixelArtScale() {
    // UI art pixels match the 3D scene's pixels on screen.
    const glm::ivec2 window(Screen::width(), Screen::height());
    const glm::ivec2 target = RenderSettings::PixelTargetSize(window);
    return std::max(1, int(std::lround(float(window.y) / float(std::max(1, target.y)))));
}

}  // namespace lf
