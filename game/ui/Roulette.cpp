/*
 * Swings a pointer between two end angles and reads off the multiplier beneath it. Update turns
 * the pointer while isOpen is set and flips isDirLeft near each end; GetPointNum works whether or
 * not it is moving. Rotation is written locally but read back in world space through PointerZ, so
 * the angles match only while the parents add no turn.
 */
#include "game/ui/Roulette.h"

#include <climits>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

void Roulette::OnEnable() {
    ReInit();
}

void Roulette::ReInit() {
    if (!pointer) pointer = lf::Ref<lf::Transform>(transform());
    pointer->localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

float Roulette::PointerZ() const {
    const lf::Transform& p = pointer ? *pointer : transform();
    return p.eulerAngles().z;
}

void Roulette::Update() {
    if (!isOpen) return;
    if (!pointer) pointer = lf::Ref<lf::Transform>(transform());
    const float t = isDirLeft ? startAngle - angle : startAngle;
    const glm::quat from = pointer->localRotation();
    const glm::quat to = glm::angleAxis(glm::radians(t), glm::vec3(0.0f, 0.0f, 1.0f));
    // Capping the factor at 1 keeps a long frame from carrying the pointer past its target.
    const float f = std::clamp(lerp * lf::Time::deltaTime(), 0.0f, 1.0f);
    // A plain normalised linear blend (not a spherical one): it closes in by about f of the
    // remaining angle each frame.
    glm::quat blended(from.w + (to.w - from.w) * f, from.x + (to.x - from.x) * f,
                      from.y + (to.y - from.y) * f, from.z + (to.z - from.z) * f);
    pointer->localRotation(glm::normalize(blended));
    const float z = PointerZ();
    // The blend only approaches its target, so within one degree counts as arrived. PointerZ stays
    // in [0, 360), hence two tests: a target of -90 is read as 270 and matches after subtracting
    // 360, while 90 matches directly.
    if (std::abs(t - (z - 360.0f)) < 1.0f || std::abs(t - z) < 1.0f) isDirLeft = !isDirLeft;
}

int32_t Roulette::GetPointNum() const {
    float z = PointerZ();
    if (z > 180.0f) z -= 360.0f;
    const int count = int(paras.size());
    // With the defaults a sector is 180 / 5 = 36 degrees wide: a pointer at 0 gives 90 / 36 = 2.5,
    // so index 2 and multiplier 4.
    const float x = (startAngle - z) / (angle / float(count));
    int i;
    // Converting a float outside the int range is undefined in C++, so such values become INT_MIN
    // and fall into the error branch below.
    if (!std::isfinite(x) || x >= 2147483648.0f || x < -2147483648.0f)
        i = INT_MIN;
    else
        i = int(x);  // truncated toward zero
    // An empty list needs its own test: the division by zero makes the sector width infinite, x
    // becomes 0, and index 0 would look valid.
    if (i < 0 || i > count || count == 0) {
        const lf::Transform& p = pointer ? *pointer : transform();
        glm::vec3 e = p.eulerAngles();
        lf::Log::Error(fmt::format("Error Point{0},({1:.1f}, {2:.1f}, {3:.1f})", i, e.x, e.y, e.z));
        return -1;
    }
    // The far end itself, -90 by default, gives exactly count and belongs to the last sector.
    if (i == count) i = count - 1;
    return paras[size_t(i)];
}

namespace {
const auto kReg = lf::Register<Roulette>("Roulette")
                      .Field("angle", &Roulette::angle)
                      .Field("paras", &Roulette::paras)
                      .Field("startAngle", &Roulette::startAngle)
                      .Field("pointer", &Roulette::pointer)
                      .Field("isOpen", &Roulette::isOpen)
                      .Field("isDirLeft", &Roulette::isDirLeft)
                      .Field("lerp", &Roulette::lerp);
}  // namespace
