#include "game/gameplay/HumanSelect.h"

#include "engine/assets/Registry.h"
#include "game/art/GameMaster.h"

void HumanSelect::Awake() {
    bool pixel = GameMaster::style == GameInfor::GC_PIXEL;
    lf::Ref<lf::GameObject> keep = pixel ? newModel : oldModel;
    lf::Ref<lf::GameObject> drop = pixel ? oldModel : newModel;
    if (keep) keep->SetActive(true);
    if (drop) lf::Object::Destroy(drop.get());
    usedModel = keep;
}

namespace {
const auto kReg = lf::Register<HumanSelect>("HumanSelect")
                      .Field("oldModel", &HumanSelect::oldModel)
                      .Field("newModel", &HumanSelect::newModel)
                      .Field("usedModel", &HumanSelect::usedModel);
}  // namespace
