#include "engine/physics/SpringJoint.h"

#include "engine/assets/Registry.h"

namespace lf {

namespace {
using SJ = SpringJoint;
const auto kRegistration = Register<SJ>("SpringJoint")
                               .Base<Joint>()
                               .Property<float>("spring", &SJ::spring, &SJ::spring)
                               .Property<float>("damper", &SJ::damper, &SJ::damper)
                               .Property<float>("minDistance", &SJ::minDistance, &SJ::minDistance)
                               .Property<float>("maxDistance", &SJ::maxDistance, &SJ::maxDistance);
}  // namespace

}  // namespace lf
