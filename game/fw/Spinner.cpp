#include "game/fw/Spinner.h"

#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

void Spinner::Update() {
    glm::vec3 e = transform().localEulerAngles();
    // Screen space has y up: clockwise is a negative turn about z. Wrapped to keep it exact.
    e.z = std::fmod(e.z - degreesPerSecond * lf::Time::unscaledDeltaTime(), 360.0f);
    transform().localEulerAngles(e);
}

namespace {
const auto kReg = lf::Register<Spinner>("Spinner").Field("degreesPerSecond", &Spinner::degreesPerSecond);
}  // namespace
