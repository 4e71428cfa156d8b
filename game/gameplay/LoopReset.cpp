/*
 * Records the object's pose at start and restores it at a fixed interval, from a task that loops
 * without an end of its own.
 */
#include "game/gameplay/LoopReset.h"

#include "engine/assets/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Waits.h"

void LoopReset::Start() {
    position = transform().position();
    rotation = transform().rotation();
    // An interval of 0 or less would leave the endless loop without a real pause.
    if (duration <= 0.0f) {
        lf::Log::Warning(fmt::format("LoopReset on '{}' needs a duration above 0", name()));
        return;
    }
    Loop(duration);
}

lf::Task LoopReset::Loop(float interval) {
    for (;;) {
        co_await lf::WaitForSeconds(interval);
        Reset();
    }
}

void LoopReset::Reset() {
    transform().SetPositionAndRotation(position, rotation);
    // Without this the body would leave the restored pose at the speed it had before.
    if (auto* body = GetComponent<lf::Rigidbody>()) {
        body->velocity(glm::vec3(0.0f));
        body->angularVelocity(glm::vec3(0.0f));
    }
}

namespace {
const auto kReg = lf::Register<LoopReset>("LoopReset")
                      .Field("position", &LoopReset::position)
                      .Field("rotation", &LoopReset::rotation)
                      .Field("duration", &LoopReset::duration);
}  // namespace
