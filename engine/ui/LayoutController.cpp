/*
 * Adds a layout controller to its scene's UiSystem on enable and removes it on disable; with no
 * scene, both calls do nothing.
 */
#include "engine/ui/LayoutController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace lf {

RectTransform* LayoutController::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

void LayoutController::OnEnable() {
    if (Scene* s = gameObject().scene()) s->System<UiSystem>().Add(*this);
}

void LayoutController::OnDisable() {
    if (Scene* s = gameObject().scene()) s->System<UiSystem>().Remove(*this);
}

}  // namespace lf
