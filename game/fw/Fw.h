#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {
class Canvas;
class CanvasScaler;
class Camera;
class EventSystem;
}  // namespace lf

class ViewManager;
class DialogManager;
class MessageManager;
class AudioManager;

/// The framework root at the top of the user interface. Its hierarchy survives scene changes;
/// it fixes the frame rate at 60, remembers the canvas, canvas scaler, UI camera and event
/// system below it, and offers shortcuts to the four framework managers.
class Fw : public lf::Component {
public:
    /// The first canvas on the root or its active descendants (parent of the flying coins).
    static lf::Ref<lf::Canvas> canvas;
    static lf::Ref<lf::CanvasScaler> canvasScaler;
    static lf::Ref<lf::Camera> uiCamera;
    /// The UI event system (whether a touch is over the UI).
    static lf::Ref<lf::EventSystem> eventSystem;

    /// The view manager (ViewManager::I).
    static lf::Ref<ViewManager> View();
    /// The dialog manager (DialogManager::I).
    static lf::Ref<DialogManager> Dialog();
    /// The toast manager (MessageManager::I).
    static lf::Ref<MessageManager> Message();
    /// The audio manager (AudioManager::I).
    static lf::Ref<AudioManager> Audio();

    void Awake() override;
};
