/*
 * Works out how many window pixels one UI unit takes. Canvas::scaleFactor calls ScaleFor with the
 * window size, and FitToScreen divides by the result, so it has to be finite and above zero.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Registry.h"

namespace lf {

namespace {
// Statics in one file initialise in order, so the enum names are registered before the properties
// below that use them. The numbers must match the order of the enumerators.
const bool kEnums =
    RegisterEnum<CanvasScaler::ScaleMode>("CanvasScaler.ScaleMode",
                                          {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}}) &&
    RegisterEnum<CanvasScaler::ScreenMatchMode>("CanvasScaler.ScreenMatchMode",
                                                {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
const auto reg = Register<CanvasScaler>("CanvasScaler")
                     .Property<CanvasScaler::ScaleMode>("uiScaleMode", &CanvasScaler::uiScaleMode,
                                                        &CanvasScaler::uiScaleMode)
                     .Property<glm::vec2>("referenceResolution", &CanvasScaler::referenceResolution,
                                          &CanvasScaler::referenceResolution)
                     .Property<CanvasScaler::ScreenMatchMode>(
                         "screenMatchMode", &CanvasScaler::screenMatchMode, &CanvasScaler::screenMatchMode)
                     .Property<float>("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight,
                                      &CanvasScaler::matchWidthOrHeight)
                     .Property<float>("scaleFactor", &CanvasScaler::scaleFactor, &CanvasScaler::scaleFactor);
}  // namespace

float CanvasScaler::ScaleFor(glm::vec2 screen) const {
    // Remains the result in ConstantPixelSize mode, or when a side of the reference resolution is
    // not positive.
    float s = scaleFactor_;
    if (uiScaleMode_ == ScaleMode::ScaleWithScreenSize && referenceResolution_.x > 0 &&
        referenceResolution_.y > 0) {
        // At least one pixel a side, since the logarithm of a zero ratio would be infinite.
        glm::vec2 ratio = glm::max(screen, glm::vec2(1.0f)) / referenceResolution_;
        switch (screenMatchMode_) {
            case ScreenMatchMode::MatchWidthOrHeight: {
                // Blend in log space so that 0.5 treats doubling and halving alike.
                float t = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
                // Ratios of 2 and 0.5 at t = 0.5 give 2^(0.5 - 0.5) = 1, where a plain average
                // would give 1.25.
                s = std::exp2(std::log2(ratio.x) * (1.0f - t) + std::log2(ratio.y) * t);
                break;
            }
            case ScreenMatchMode::Expand:
                // A 1620 x 1920 window on the default reference has ratios 1.5 and 1: Expand takes
                // 1, Shrink 1.5.
                s = std::min(ratio.x, ratio.y);
                break;
            case ScreenMatchMode::Shrink:
                s = std::max(ratio.x, ratio.y);
                break;
        }
    }
    // A zero, negative, infinite or NaN scale, such as from a scaleFactor of 0, falls back to the
    // small minimum.
    return std::isfinite(s) && s > 1e-4f ? s : 1e-4f;
}

}  // namespace lf
