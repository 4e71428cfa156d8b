#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/time/Task.h"

namespace lf {
class Camera;
class LineRenderer;
class NoiseStage;
class SpringJoint;
class Transform;
class VirtualCamera;
}  // namespace lf
class Drag;
class Human;
class LevelBounds;

/// The level container: loads the level of the stored number under `content`, finds its virtual
/// camera, shakes it on request, decides when the level is won and hands it over to the
/// level-end flow. It also runs the drag interaction after all updates each frame, and restarts
/// the level when a living character's pelvis leaves the level's LevelBounds.
class LevelRoot : public lf::Component {
public:
    /// The registered container (the last one created wins).
    static lf::Ref<LevelRoot> I;

    /// Parent of the current level instance.
    lf::Ref<lf::Transform> content;
    /// The level templates in play order; level n plays entry (n - 1) mod count.
    std::vector<lf::Ref<lf::GameObject>> levelPrefabList;
    /// The virtual camera of the current level, and its noise stage (may be absent).
    lf::Ref<lf::VirtualCamera> virtualCamera;
    lf::Ref<lf::NoiseStage> noiseProfile;

    // The drag interaction.
    /// Camera through which pointer rays are cast.
    lf::Ref<lf::Camera> camera;
    /// Every hit of the latest press or hold ray.
    std::vector<lf::RaycastHit> raycastHitList;
    /// The drag handle: shown during a drag on the wall under the pointer; the spring sits on it.
    lf::Ref<lf::Transform> handle;
    /// Point 0 on the dragged part, point 1 on the handle.
    lf::Ref<lf::LineRenderer> lineRenderer;
    /// The spring of the current drag; empty when none is in progress.
    lf::Ref<lf::SpringJoint> joint;
    /// The hit on the draggable part of the latest press that found one (kept after the drag).
    lf::RaycastHit dragHit;
    lf::Ref<Drag> dragSc;
    /// The latest wall hit.
    lf::RaycastHit wallHit;
    bool hasDrag = false;
    bool hasWall = false;
    /// Times a level was restarted because a living character left its bounds, since start.
    int escapeRestarts = 0;

    /// Destroys the old level, waits 0.1 s and instantiates the template of the stored level
    /// number; fails (the task ends with the error) when the template has no virtual camera.
    lf::Task Init();
    /// The win test: completes the level when every character is dead and the in-level view is
    /// current. A level instance completes at most once.
    void Check();
    void CompleteLevel();
    /// Shows the level-end ad, then (whatever its outcome) pays 25 gold times the level number
    /// and opens the in-level view again.
    void EnterLevelAdScene();
    /// Destroys every child of `content`.
    void Clear();
    /// Shakes the level camera for `duration` seconds through its noise stage.
    void CameraShake(float duration, float amplitude, float frequency);
    /// Ends any shake at once.
    void StopShaking();
    /// Ends a drag in progress without letting go of the character: the spring goes, the
    /// handle and the line hide and the camera follows again.
    void EndDrag();
    /// True while a drag holds a spring on a body part.
    bool isDragging() const;
    /// The toast shown when a character leaves the level and the level restarts.
    static constexpr const char* kOutOfBoundsMessage = "Out of the room! Try again";

    void Awake() override;
    void LateUpdate() override;

private:
    void DragStep();
    void Press();
    void Hold();
    void Release();
    /// Restarts the level (as the restart button does, without its ad) when a living character
    /// has left the level's bounds.
    void CheckBounds();
    lf::Task StopShakingAfter(float seconds);
    lf::Task PayLevelReward();
    /// The level instance that was completed (so a second Check of it does nothing).
    lf::Ref<lf::GameObject> completedLevel_;
    lf::Ref<lf::GameObject> currentLevel_;
    /// What CheckBounds judges, gathered once per level instance: its bounds and each
    /// character with its pelvis.
    lf::Ref<lf::GameObject> judgedLevel_;
    lf::Ref<LevelBounds> bounds_;
    std::vector<std::pair<lf::Ref<Human>, lf::Ref<lf::Transform>>> pelvises_;
    /// The camera's follow target while a drag holds the camera still.
    lf::Ref<lf::Transform> heldFollow_;
};
