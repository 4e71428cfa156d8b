#include "engine/ui/UiScreen.h"

#include <algorithm>
#include <cmath>

namespace lf {

namespace {
// Engine settings fed by the platform layer (window size) and the art-set switch.
glm::vec2 g_size{540.0f, 960.0f};
bool g_pixel = false;
}  // namespace

glm::vec2 UiScreen::Size() {
    return g_size;
}
void UiScreen::SetSize(glm::vec2 pixels) {
    g_size = glm::max(pixels, glm::vec2(1.0f));
}

bool UiStyle::PixelStyle() {
    return g_pixel;
}
void UiStyle::SetPixelStyle(bool pixel) {
    g_pixel = pixel;
}
const char* UiStyle::PixelFontPath() {
    return "Fonts/iosFont";
}
int UiStyle::PixelArtScale() {
    return std::max(1, int(std::lround(g_size.y / 160.0f)));
}

}  // namespace lf
