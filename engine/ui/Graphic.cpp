#include "engine/ui/Graphic.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace lf {

namespace {
// Abstract: content adds an Image or a Text, and refers to either as a "Graphic".
const auto reg = Register<Graphic>("Graphic")
                     .Property<Color>("color", &Graphic::color, &Graphic::color)
                     .Property<bool>("raycastTarget", &Graphic::raycastTarget, &Graphic::raycastTarget);
}  // namespace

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
