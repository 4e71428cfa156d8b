/*
 * Applies a style-specific camera offset once, in Start, by writing it to the camera's extension.
 * GameMaster::style must be final by then, because it is not looked at again.
 */
#include "game/art/AddCinemachineOffset.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/rig/CameraOffset.h"
#include "engine/rig/VirtualCamera.h"
#include "game/art/GameMaster.h"

void AddCinemachineOffset::Start() {
    if (style != GameMaster::style) return;
    auto* camera = GetComponent<lf::VirtualCamera>();
    if (!camera) {
        lf::Log::Warning(fmt::format(
            "AddCinemachineOffset on '{}': no VirtualCamera on the object; no offset applied", name()));
        return;
    }
    lf::CameraOffset* extension = camera->cameraOffset();
    // An extension that is already there is reused and its offset replaced, not added to, so other
    // settings on it stay as they are.
    if (!extension) extension = &gameObject().AddComponent<lf::CameraOffset>();
    extension->offset = offset;
}

namespace {
const auto kReg = lf::Register<AddCinemachineOffset>("AddCinemachineOffset")
                      .Field("style", &AddCinemachineOffset::style)
                      .Field("offset", &AddCinemachineOffset::offset);
}  // namespace
