#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {
class Canvas;
class CanvasScaler;
class Camera;
class EventSystem;
}  // namespace lf

/// The framework root at the top of the user interface. Its hierarchy survives scene changes;
/// it fixes the frame rate at 60 and remembers the canvas, canvas scaler, UI camera and event
/// system below it.
class Fw : public lf::Component {
public:
    /// The first canvas on the root or its active descendants (parent of the flying coins).
    static lf::Ref<lf::Canvas> canvas;
    static lf::Ref<lf::CanvasScaler> canvasScaler;
    static lf::Ref<lf::Camera> uiCamera;
    /// The UI event system (whether a touch is over the UI).
    static lf::Ref<lf::EventSystem> eventSystem;

    void Awake() override;
};
