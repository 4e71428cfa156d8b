#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace lf {

/// Sets the scale factor of the canvas on its object: UI authored for the reference resolution
/// keeps its proportions in any window.
/// Canvas::scaleFactor reads it; nothing runs on the scaler itself.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    /// How the window size is compared with the reference resolution.
    enum class ScreenMatchMode {
        MatchWidthOrHeight,  ///< blend of width and height ratios (logarithmic), by matchWidthOrHeight
        Expand,              ///< the smaller ratio: the whole reference rect always fits in the window
        Shrink,              ///< the larger ratio: the reference rect always covers the window
    };

    /// Default ScaleWithScreenSize.
    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void uiScaleMode(ScaleMode v) { uiScaleMode_ = v; }
    /// UI units of the layout the content is authored for, default 1080 x 1920.
    glm::vec2 referenceResolution() const { return referenceResolution_; }
    void referenceResolution(glm::vec2 v) { referenceResolution_ = v; }
    /// Default Expand: in portrait windows as tall as 9:16 or taller it matches the width (the
    /// 1080 units always fit across), in wider windows the height.
    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void screenMatchMode(ScreenMatchMode v) { screenMatchMode_ = v; }
    /// 0 matches the width, 1 the height (MatchWidthOrHeight only), default 0.5.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void matchWidthOrHeight(float v) { matchWidthOrHeight_ = v; }
    /// Window pixels per UI unit in ConstantPixelSize mode, default 1.
    float scaleFactor() const { return scaleFactor_; }
    void scaleFactor(float v) { scaleFactor_ = v; }

    /// Window pixels per UI unit for a window of `screen` pixels (always positive).
    float ScaleFor(glm::vec2 screen) const;

private:
    ScaleMode uiScaleMode_ = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution_{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::Expand;
    float matchWidthOrHeight_ = 0.5f;
    float scaleFactor_ = 1.0f;
};

}  // namespace lf
