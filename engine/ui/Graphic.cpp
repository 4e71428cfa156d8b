#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace lf {

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

bool Graphic::Raycast(glm::vec2 windowPoint) const {
    if (!raycastTarget_) return false;
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsWorldPoint(windowPoint);
}

}  // namespace lf
