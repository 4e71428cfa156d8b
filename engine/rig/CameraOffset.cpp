/*
 * Registers CameraOffset and its offset field under the names given here.
 */
#include "engine/rig/CameraOffset.h"

#include "engine/assets/Registry.h"

namespace lf {

namespace {
const auto reg = Register<CameraOffset>("CameraOffset").Field("offset", &CameraOffset::offset);
}  // namespace

}  // namespace lf
