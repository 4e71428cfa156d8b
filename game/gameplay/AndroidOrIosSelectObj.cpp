#include "game/gameplay/AndroidOrIosSelectObj.h"

#include "engine/assets/Registry.h"
#include "game/art/GameMaster.h"

void AndroidOrIosSelectObj::Awake() {
    bool pixel = GameMaster::style == GameInfor::GC_PIXEL;
    lf::Ref<lf::GameObject> keep = pixel ? iosModel : androidModel;
    lf::Ref<lf::GameObject> drop = pixel ? androidModel : iosModel;
    if (keep) keep->SetActive(true);
    if (drop) lf::Object::Destroy(drop.get());
    usedModel = keep;
}

namespace {
const auto kReg = lf::Register<AndroidOrIosSelectObj>("AndroidOrIosSelectObj")
                      .Field("androidModel", &AndroidOrIosSelectObj::androidModel)
                      .Field("iosModel", &AndroidOrIosSelectObj::iosModel)
                      .Field("usedModel", &AndroidOrIosSelectObj::usedModel);
}  // namespace
