/*
 * Publishes this object's rect in StorageManager::MoneyAnimPos until it is destroyed or another
 * marker replaces it. On an object whose transform is no RectTransform, the cast stores null.
 */
#include "game/ui/MoneyAnimReport.h"

#include "engine/assets/Registry.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/manager/StorageManager.h"

void MoneyAnimReport::Awake() {
    StorageManager::MoneyAnimPos = lf::Ref<lf::RectTransform>(dynamic_cast<lf::RectTransform*>(&transform()));
}

void MoneyAnimReport::OnDestroy() {
    // Only the marker that registered last clears the start point.
    if (StorageManager::MoneyAnimPos.get() == dynamic_cast<lf::RectTransform*>(&transform()))
        StorageManager::MoneyAnimPos.reset();
}

namespace {
const auto kReg = lf::Register<MoneyAnimReport>("MoneyAnimReport");
}
