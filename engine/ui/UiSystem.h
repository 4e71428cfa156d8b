#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"

namespace lf {

class Canvas;
class EventSystem;
class LayoutController;
class Scene;

/// The UI of one scene: its enabled canvases, event systems and layout controllers. After the
/// frame's late updates it fits the root canvases to the window and runs the layout, so rects
/// read by the game and drawn by the renderer agree with the window size and the content.
class UiSystem : public SceneSystem {
public:
    explicit UiSystem(Scene&) {}

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    void Add(EventSystem& eventSystem);
    void Remove(EventSystem& eventSystem);
    void Add(LayoutController& controller);
    void Remove(LayoutController& controller);

    /// Enabled canvases, in the order they were enabled.
    std::vector<Canvas*> canvases() const;
    /// The event system enabled last and still enabled, or nullptr.
    EventSystem* currentEventSystem() const;
    /// Runs every enabled layout controller: by layout phase, then in the order they were enabled.
    void RunLayout();

    void AfterLateUpdate() override;

private:
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<EventSystem>> eventSystems_;
    std::vector<Ref<LayoutController>> layouts_;
};

}  // namespace lf
