/*
 * Emits one quad over the object's rect, tinted by the draw colour, and skips it when there is no
 * rect transform or the colour is fully transparent.
 */
#include "engine/ui/RawImage.h"

#include "engine/assets/Registry.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace lf {

namespace {
const auto reg = Register<RawImage>("RawImage")
                     .Base<Graphic>()
                     .Property<std::shared_ptr<Texture>>("texture", &RawImage::texture, &RawImage::texture)
                     .Property<glm::vec4>("uvRect", &RawImage::uvRect, &RawImage::uvRect);
}  // namespace

void RawImage::Populate(UiDrawList& list, const UiDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const glm::vec4 col = drawColor();
    if (col.a <= 0.0f) return;
    const RectTransform::Rect r = rt->rect();
    UiMesh mesh(list, texture_.get(), rt->localToWorldMatrix(), col, ctx.pixelStyle);
    // uvRect stores a corner and a size but Quad takes two corners: (0.25, 0, 0.5, 1) becomes
    // (0.25, 0) to (0.75, 1).
    const glm::vec2 uvLo(uvRect_.x, uvRect_.y);
    mesh.Quad(r.min(), r.max(), uvLo, uvLo + glm::vec2(uvRect_.z, uvRect_.w));
}

}  // namespace lf
