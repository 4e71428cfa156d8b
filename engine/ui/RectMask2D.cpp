/*
 * Turns a padded local rect into an axis-aligned clip area by transforming its four corners and
 * taking their bounds.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/assets/Registry.h"
#include "engine/ui/RectTransform.h"

namespace lf {

namespace {
const auto reg = Register<RectMask2D>("RectMask2D")
                     .Property<glm::vec4>("padding", &RectMask2D::padding, &RectMask2D::padding);
}  // namespace

UiClipRect RectMask2D::windowRect() const {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) return UiClipRect{};
    const RectTransform::Rect r = rt->rect();
    const glm::vec2 lo = r.min() + glm::vec2(padding_.x, padding_.y);
    // Padding wider than the rect leaves nothing visible rather than a flipped area.
    const glm::vec2 hi = glm::max(lo, r.max() - glm::vec2(padding_.z, padding_.w));
    // Starts inside out, so the first corner sets both ends. Under rotation any corner can be the
    // extreme one, so two opposite corners would not be enough.
    UiClipRect out{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (glm::vec2 corner : {lo, glm::vec2(lo.x, hi.y), hi, glm::vec2(hi.x, lo.y)}) {
        const glm::vec2 w = glm::vec2(rt->TransformPoint(glm::vec3(corner, 0.0f)));
        out.min = glm::min(out.min, w);
        out.max = glm::max(out.max, w);
    }
    return out;
}

}  // namespace lf
