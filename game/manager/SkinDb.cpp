/*
 * Describes the skin structure to the asset registry during static initialisation, pairing the
 * name of each of its fields with the member that holds it.
 */
#include "game/manager/SkinDb.h"

#include "engine/assets/Registry.h"
#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"

namespace {
// A field added to the structure needs its own entry here.
const auto kReg = lf::RegisterStruct<SkinDb>("SkinDb")
                      .Field("id", &SkinDb::id)
                      .Field("name", &SkinDb::name)
                      .Field("icon", &SkinDb::icon)
                      .Field("unlockLv", &SkinDb::unlockLv)
                      .Field("material", &SkinDb::material)
                      .Field("decorations", &SkinDb::decorations)
                      .Field("priece", &SkinDb::priece);
}  // namespace
