/*
 * Maps step indices to a fixed table of render costs and keeps the current step in one
 * process-wide variable. Indices are clamped when read and when set, so -1 means step 0 and 99 the
 * last step. A hook added during static initialisation restores step 0.
 */
#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <array>

#include "engine/core/StaticResets.h"

namespace lf {

namespace {
constexpr std::array<QualityStep, 6> kLadder{{
    {4, 1024, 1.0f, "high"},
    {2, 1024, 1.0f, "msaa2"},
    {0, 1024, 1.0f, "medium"},
    {0, 512, 1.0f, "shadow512"},
    {0, 512, 0.75f, "scale0.75"},
    {0, 512, 0.5f, "low"},
}};

int g_current = 0;

const bool g_reset = [] {
    StaticResets::Add(&RenderQuality::Reset);
    return true;
}();
}  // namespace

int RenderQuality::StepCount() {
    return int(kLadder.size());
}

const QualityStep& RenderQuality::Step(int index) {
    return kLadder[size_t(std::clamp(index, 0, StepCount() - 1))];
}

std::optional<int> RenderQuality::PresetStep(std::string_view preset) {
    if (preset == "high") return 0;
    // Index of the "medium" row in kLadder; it must follow that row if steps are inserted.
    if (preset == "medium") return 2;
    if (preset == "low") return StepCount() - 1;
    return std::nullopt;
}

int RenderQuality::current() {
    return g_current;
}

void RenderQuality::current(int index) {
    g_current = std::clamp(index, 0, StepCount() - 1);
}

void RenderQuality::Reset() {
    g_current = 0;
}

}  // namespace lf
