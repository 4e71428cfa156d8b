/*
 * Holds the art style and MSAA flag in process-wide variables, which a hook added during static
 * initialisation resets, and computes the pixel style's target size.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StaticResets.h"

namespace lf {

namespace {
RenderStyle g_style = RenderStyle::HD;
bool g_msaa = true;

// Every run starts from the default settings (tests boot many runs in one process).
const bool g_reset = (StaticResets::Add(&RenderSettings::Reset), true);
}  // namespace

RenderStyle RenderSettings::style() {
    return g_style;
}
void RenderSettings::style(RenderStyle value) {
    g_style = value;
}
bool RenderSettings::msaa() {
    return g_msaa;
}
void RenderSettings::msaa(bool value) {
    g_msaa = value;
}

glm::ivec2 RenderSettings::PixelTargetSize(glm::ivec2 windowPixels) {
    int w = std::max(windowPixels.x, 1);
    int h = std::max(windowPixels.y, 1);
    int th = std::max(1, int(std::lround(double(h) / kPixelDivisor)));
    // Scales by the already rounded height: 1366x768 gives th = 128, then 1366 * 128 / 768 =
    // 227.67, so 228.
    int tw = std::max(1, int(std::lround(double(w) * th / h)));
    return {tw, th};
}

void RenderSettings::Reset() {
    style(RenderStyle::HD);
    g_msaa = true;
}

}  // namespace lf
