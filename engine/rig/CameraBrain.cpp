/*
 * Chooses one virtual camera per frame and copies its pose to the output camera it resolves. Add
 * and Remove maintain the candidate list, live() picks from it, and AfterLateUpdate compares the
 * pick with last frame's to detect cuts. Rigs that are not picked are not updated here.
 */
#include "engine/rig/CameraBrain.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/rig/NoiseStage.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/time/Time.h"

namespace lf {

VirtualCamera* CameraBrain::live() const {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& r : cameras_) {
        VirtualCamera* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->enableSerial_ > best->enableSerial_))
            best = c;
    }
    return best;
}

void CameraBrain::AfterLateUpdate() {
    VirtualCamera* now = live();
    VirtualCamera* before = last_.get();
    if (before && before != now) before->live_ = false;
    last_ = now;
    if (!now) return;
    if (now != before) now->snap_ = true;  // a cut: the new rig starts where it belongs
    now->live_ = true;

    const float dt = Time::deltaTime();
    // The rig and its noise clock advance even when no output camera resolves below.
    now->UpdateRig(dt);
    if (NoiseStage* n = now->noise(); n && n->isActiveAndEnabled()) n->Advance(dt);

    Camera* camera = now->ResolveOutputCamera();
    if (!camera) return;
    glm::vec3 p;
    glm::quat r;
    now->FinalPose(p, r);
    camera->transform().SetPositionAndRotation(p, r);
    // A field of view of zero or less leaves the camera's own value alone.
    if (now->fieldOfView > 0.0f) camera->fieldOfView = now->fieldOfView;
}

// Re-adding drops the old entry and takes a new serial, so the camera wins ties without being
// listed twice.
void CameraBrain::Add(VirtualCamera& camera) {
    camera.enableSerial_ = ++serial_;
    Remove(camera);
    cameras_.emplace_back(camera);
}

// Also sweeps out references that have become null.
void CameraBrain::Remove(VirtualCamera& camera) {
    cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(),
                                  [&](const Ref<VirtualCamera>& r) { return !r || r.get() == &camera; }),
                   cameras_.end());
}

}  // namespace lf
