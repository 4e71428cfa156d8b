#include "engine/platform/Screen.h"

#include <vector>

namespace lf {

namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
float g_pixelsPerPoint = 1.0f;
std::vector<Screen::SizeListener>& listeners() {
    static std::vector<Screen::SizeListener> l;
    return l;
}
}  // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}
float Screen::pixelsPerPoint() {
    return g_pixelsPerPoint;
}

void Screen::SetSize(int widthPixels, int heightPixels, float pixelsPerPoint) {
    g_width = widthPixels > 0 ? widthPixels : 1;
    g_height = heightPixels > 0 ? heightPixels : 1;
    g_pixelsPerPoint = pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
    for (auto& l : listeners()) l(g_width, g_height);
}

void Screen::AddSizeListener(SizeListener listener) {
    listeners().push_back(std::move(listener));
}

void Screen::Reset() {
    SetSize(kDefaultWidth, kDefaultHeight, 1.0f);
}

}  // namespace lf
