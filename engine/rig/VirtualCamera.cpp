/*
 * Moves a camera rig towards its target with damping and derives the pose to show from it.
 * UpdateRig works out a goal from the follow target, or from a target group's centre and radius,
 * and writes the damped result to the rig's own transform. FinalPose then adds offset and noise on
 * top without storing them, so a shake never feeds back into the damping. Enabling the rig adds it
 * to the scene's CameraBrain and disabling removes it.
 */
#include "engine/rig/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/CameraOffset.h"
#include "engine/rig/NoiseStage.h"
#include "engine/rig/TargetGroup.h"

namespace lf {

namespace {
// Share of a gap closed in `dt` by a damping of `seconds` (95% of it in `seconds`), the same at
// any frame rate.
float Approach(float dt, float seconds) {
    if (seconds <= 0.0f) return 1.0f;
    // With dt equal to `seconds` this is 1 - e^-3, about 0.95. Two steps of half that time each
    // leave e^-1.5 of the gap, together the same e^-3.
    return 1.0f - std::exp(-3.0f * dt / seconds);
}

glm::vec3 AimPoint(const Transform& t) {
    // A group with no counting member falls back to the object's own position.
    if (auto* g = t.GetComponent<TargetGroup>(); g && !g->IsEmpty()) return g->center();
    return t.position();
}
}  // namespace

TargetGroup* VirtualCamera::targetGroup() const {
    Transform* f = follow.get();
    return f ? f->GetComponent<TargetGroup>() : nullptr;
}

NoiseStage* VirtualCamera::noise() const {
    return GetComponent<NoiseStage>();
}

CameraOffset* VirtualCamera::cameraOffset() const {
    return GetComponent<CameraOffset>();
}

bool VirtualCamera::isLive() const {
    return live_ && isActiveAndEnabled();
}

Camera* VirtualCamera::ResolveOutputCamera() const {
    if (Camera* c = outputCamera.get()) return c;
    return Camera::main();
}

glm::vec3 VirtualCamera::FollowPosition(const Camera* camera) const {
    Transform* f = follow.get();
    if (!f) return transform().position();
    TargetGroup* group = f->GetComponent<TargetGroup>();
    if (!group || group->IsEmpty()) return f->position() + followOffset;

    // Back off along the offset until the group's sphere fits the narrower half-angle of the view.
    const float fov = fieldOfView > 0.0f ? fieldOfView : (camera ? camera->fieldOfView : 60.0f);
    const float aspect = camera ? camera->aspect() : 1.0f;
    const float halfV = glm::radians(fov) * 0.5f;
    // For a 60 degree view with aspect 0.5, the half-angles are 30 degrees vertically and
    // atan(0.577 * 0.5), about 16, horizontally, so a tall screen is limited by its width.
    const float halfH = std::atan(std::tan(halfV) * aspect);
    const float half = std::min(halfV, halfH);
    const float length = glm::length(followOffset);
    // Without a usable offset there is no direction to back off along, so the rig's own backward
    // direction serves.
    const glm::vec3 dir = length > 1e-6f ? followOffset / length : -transform().forward();
    // Radius 2, framing size 0.8 and a half-angle of 30 degrees give 2 / (0.8 * 0.577), about 4.3.
    // The offset's length stays the minimum distance, and the 0.05 floor avoids a division by
    // zero.
    const float fit = group->radius() / (std::max(groupFramingSize, 0.05f) * std::tan(half));
    return group->center() + dir * std::max(length, fit);
}

void VirtualCamera::UpdateRig(float dt) {
    Transform& t = transform();
    const glm::vec3 goal = FollowPosition(ResolveOutputCamera());
    glm::vec3 p = t.position();
    if (snap_) {
        p = goal;
    } else {
        for (int axis = 0; axis < 3; ++axis) p[axis] += (goal[axis] - p[axis]) * Approach(dt, damping[axis]);
    }

    glm::quat r = t.rotation();
    if (Transform* target = lookAt.get()) {
        // Aims from the position just computed, not the old one, so the move has to come first.
        const glm::vec3 dir = AimPoint(*target) - p;
        // A target practically at the camera gives no direction, so the current rotation is kept.
        if (glm::length(dir) > 1e-5f) {
            glm::vec3 d = glm::normalize(dir);
            // Looking straight up or down: any up that is not the view direction will do.
            glm::vec3 up = std::abs(d.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
            const glm::quat want = glm::quatLookAtLH(d, up);
            r = snap_ ? want : glm::slerp(r, want, Approach(dt, aimDamping));
        }
    }
    t.SetPositionAndRotation(p, glm::normalize(r));
    // Cleared only after both position and rotation have used it.
    snap_ = false;
}

void VirtualCamera::FinalPose(glm::vec3& position, glm::quat& rotation) const {
    const Transform& t = transform();
    rotation = t.rotation();
    position = t.position();
    if (CameraOffset* o = cameraOffset()) position += rotation * o->offset;
    if (NoiseStage* n = noise(); n && n->isActiveAndEnabled()) {
        // The positional noise uses the rotation before noise is added to it; multiplying on the
        // right then applies the rotational noise in the camera's own axes.
        position += rotation * n->positionOffset();
        rotation = glm::normalize(rotation * glm::quat(glm::radians(n->rotationOffset())));
    }
}

void VirtualCamera::OnEnable() {
    // The first update after enabling jumps straight to the goal instead of gliding from a stale
    // pose.
    snap_ = true;
    if (Scene* s = gameObject().scene()) s->System<CameraBrain>().Add(*this);
}

void VirtualCamera::OnDisable() {
    live_ = false;
    if (Scene* s = gameObject().scene())
        if (CameraBrain* b = s->FindSystem<CameraBrain>()) b->Remove(*this);
}

namespace {
const auto reg = Register<VirtualCamera>("VirtualCamera")
                     .Field("follow", &VirtualCamera::follow)
                     .Field("lookAt", &VirtualCamera::lookAt)
                     .Field("priority", &VirtualCamera::priority)
                     .Field("outputCamera", &VirtualCamera::outputCamera)
                     .Field("followOffset", &VirtualCamera::followOffset)
                     .Field("damping", &VirtualCamera::damping)
                     .Field("aimDamping", &VirtualCamera::aimDamping)
                     .Field("fieldOfView", &VirtualCamera::fieldOfView)
                     .Field("groupFramingSize", &VirtualCamera::groupFramingSize);
}  // namespace

}  // namespace lf
