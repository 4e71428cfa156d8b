/*
 * Holds the view size and pixel ratio in three globals that SetSize replaces together and the
 * getters read.
 */
#include "engine/platform/Screen.h"

namespace lf {

namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
float g_pixelsPerPoint = 1.0f;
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
    // Zero or negative sizes become 1, so callers can divide by them: SetSize(0, 960) stores 1 x
    // 960.
    g_width = widthPixels > 0 ? widthPixels : 1;
    g_height = heightPixels > 0 ? heightPixels : 1;
    g_pixelsPerPoint = pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
}

void Screen::Reset() {
    SetSize(kDefaultWidth, kDefaultHeight, 1.0f);
}

}  // namespace lf
