#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

class Camera;
class CameraOffset;
class NoiseStage;
class TargetGroup;
class Transform;

/// A camera rig that drives the scene's real camera after all updates. Of the enabled virtual
/// cameras the one with the highest priority is live (the latest enabled wins a tie). Each frame
/// the live one works in stages:
///   follow: its own transform moves towards the follow target plus `followOffset`, damped per
///           axis (a follow object carrying a TargetGroup means the group's centre, with the
///           distance grown until the whole group fits the view);
///   aim:    with a look-at target it turns towards it (damped), otherwise it keeps the rotation
///           its transform has;
///   extensions on its object: CameraOffset shifts the result along the camera's axes and
///           NoiseStage shakes it.
/// The output camera then takes that pose (the shift and the shake never feed back into the
/// damping). Without a follow target the rig stays where its transform is.
class VirtualCamera : public Component {
public:
    /// The transform the rig follows (a bone, or an object carrying a TargetGroup); may be empty.
    Ref<Transform> follow;
    /// The transform the rig aims at (a TargetGroup on it means its centre); may be empty.
    Ref<Transform> lookAt;
    /// Higher priority wins the output camera (default 10).
    int priority = 10;
    /// The camera this rig drives; empty means Camera::main() (default empty).
    Ref<Camera> outputCamera;
    /// Where the rig sits relative to the follow target, world axes (meters); default (0, 1, -5).
    glm::vec3 followOffset{0.0f, 1.0f, -5.0f};
    /// Seconds the rig takes to close most (95%) of a gap to its follow position, per world
    /// axis; 0 snaps (default 0.3 on each axis).
    glm::vec3 damping{0.3f};
    /// The same for turning towards the look-at target (seconds, default 0.2).
    float aimDamping = 0.2f;
    /// Vertical field of view the rig gives the camera (degrees); 0 leaves the camera's own
    /// (default 0).
    float fieldOfView = 0.0f;
    /// Share of the view's smaller side a followed TargetGroup's bounding sphere may cover
    /// (default 0.8).
    float groupFramingSize = 0.8f;

    /// The TargetGroup on the follow object, or nullptr.
    TargetGroup* targetGroup() const;
    /// The noise stage on this object, or nullptr.
    NoiseStage* noise() const;
    /// The camera-offset extension on this object, or nullptr.
    CameraOffset* cameraOffset() const;
    /// True while this rig drives its output camera.
    bool isLive() const;
    /// The camera this rig drives now (the output camera, else Camera::main()), or nullptr.
    Camera* ResolveOutputCamera() const;

    /// Skips the damping on the next update (after a teleport of the target or a level load).
    /// A rig that becomes live snaps by itself.
    void SnapToTarget() { snap_ = true; }
    /// Runs the follow and aim stages for `dt` seconds on this rig's transform (the brain calls
    /// it for the live rig after all late updates).
    void UpdateRig(float dt);
    /// The final pose: the rig's pose with the offset and the noise applied.
    void FinalPose(glm::vec3& position, glm::quat& rotation) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraBrain;
    glm::vec3 FollowPosition(const Camera* camera) const;
    bool snap_ = true;
    bool live_ = false;
    uint64_t enableSerial_ = 0;
};

}  // namespace lf
