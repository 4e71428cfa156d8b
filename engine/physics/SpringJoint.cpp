/*
 * Registers the spring joint's properties on top of those of Joint; the accessors it binds are
 * inline in the header.
 */
#include "engine/physics/SpringJoint.h"

#include "engine/assets/Registry.h"

namespace lf {

namespace {
using SJ = SpringJoint;
// The setters only raise negative values to zero, so the upper bounds exist in this registration
// alone and do not limit code that calls a setter directly.
const auto kRegistration = Register<SJ>("SpringJoint")
                               .Base<Joint>()
                               .Property<float>("spring", &SJ::spring, &SJ::spring)
                               .Range(0, 1e9)
                               .Property<float>("damper", &SJ::damper, &SJ::damper)
                               .Range(0, 1e9)
                               .Property<float>("minDistance", &SJ::minDistance, &SJ::minDistance)
                               .Range(0, 100000)
                               .Property<float>("maxDistance", &SJ::maxDistance, &SJ::maxDistance)
                               .Range(0, 100000);
}  // namespace

}  // namespace lf
