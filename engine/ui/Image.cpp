/*
 * Turns an image component's settings into triangles for the canvas. Populate settles the colour,
 * texture filter and transform, then hands the rect to the ImageMesh function for the chosen type.
 * Simple images first pass through SimpleArea, which may shrink or snap the rect; sliced ones get
 * their border worked out in both rect units and texture fractions. Sizes stay in the rect's local
 * units, and the world scale converts to window pixels where whole pixels matter.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/ui/ImageMesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiMesh.h"

namespace lf {

namespace {
// The numbers must match the enumerators' order in the header, and the names are registered before
// the properties below that use these enums.
const bool kEnums = RegisterEnum<Image::Type>("Image.Type", {{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}}) &&
                    RegisterEnum<Image::FillMethod>("Image.FillMethod",
                                                    {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
const auto reg =
    Register<Image>("Image")
        .Base<Graphic>()
        .Property<std::shared_ptr<Sprite>>("sprite", &Image::sprite, &Image::sprite)
        .Property<Image::Type>("imageType", &Image::type, &Image::type)  // "type" names the component
        .Property<Image::FillMethod>("fillMethod", &Image::fillMethod, &Image::fillMethod)
        .Property<float>("fillAmount", &Image::fillAmount, &Image::fillAmount)
        .Property<int>("fillOrigin", &Image::fillOrigin, &Image::fillOrigin)
        .Property<bool>("fillClockwise", &Image::fillClockwise, &Image::fillClockwise)
        .Property<bool>("fillCenter", &Image::fillCenter, &Image::fillCenter)
        .Property<bool>("preserveAspect", &Image::preserveAspect, &Image::preserveAspect);

glm::vec2 WorldScale(const RectTransform& rt) {
    // The lengths of the first two matrix columns are the x and y scale even when the rect is
    // rotated. The floor of 1e-6 keeps later divisions by this scale finite.
    const glm::mat4& m = rt.localToWorldMatrix();
    return glm::max(glm::vec2(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1]))), glm::vec2(1e-6f));
}

// The rect a simple image actually covers: the sprite's aspect kept when asked, and in the pixel
// style a pixel-art sprite that roughly fits is shown at a whole multiple of its own size.
RectTransform::Rect SimpleArea(const RectTransform::Rect& r, const Sprite* sprite, bool preserveAspect,
                               bool pixelArt, glm::vec2 worldScale) {
    if (!sprite || sprite->size().x <= 0 || sprite->size().y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const glm::vec2 tex = sprite->size();
    glm::vec2 size = r.size();
    if (pixelArt) {
        // Window pixels per texture pixel on each axis. If the two agree within 5%, the smaller is
        // rounded to a whole multiple: a 16x16 sprite in a 50x50 rect at scale 1 gives 3.125, so k
        // = 3 and the image covers 48x48. As k is at least 1, a sprite larger than the rect keeps
        // its own size and spills over.
        glm::vec2 ratio = r.size() * worldScale / tex;
        if (std::abs(ratio.x / ratio.y - 1.0f) < 0.05f) {
            float k = std::max(1.0f, std::round(std::min(ratio.x, ratio.y)));
            size = tex * k / worldScale;
        } else if (!preserveAspect) {
            return r;
        }
    }
    if (preserveAspect) {
        float fit = std::min(r.width / tex.x, r.height / tex.y);
        // A size already snapped to a whole multiple is kept; otherwise the sprite is fitted
        // inside, so 32x16 in a 100x100 rect becomes 100x50.
        if (!pixelArt || size == r.size()) size = tex * fit;
    }
    glm::vec2 c = r.center();
    return RectTransform::Rect{c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}
}  // namespace

void Image::fillAmount(float value) {
    // NaN and both infinities become 0 before the clamp, since a clamp would let NaN through;
    // positive infinity therefore shows nothing rather than a full image.
    fillAmount_ = std::clamp(std::isfinite(value) ? value : 0.0f, 0.0f, 1.0f);
}

void Image::Populate(UiDrawList& list, const UiDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    glm::vec4 col = drawColor();
    if (col.a <= 0.0f) return;
    const RectTransform::Rect r = rt->rect();
    Texture* tex = sprite_ ? sprite_->texture.get() : nullptr;
    if (tex) {
        // The pixel style samples every sprite crisp; the renderer re-uploads on a new version.
        Texture::Filter wanted = ctx.pixelStyle ? Texture::Filter::Nearest : sprite_->filter;
        // An unchanged filter leaves the version alone, so drawing does not cause an upload by
        // itself.
        if (tex->filter != wanted) {
            tex->filter = wanted;
            ++tex->version;
        }
    }
    UiMesh mesh(list, tex, rt->localToWorldMatrix(), col, ctx.pixelStyle);
    const glm::vec2 worldScale = WorldScale(*rt);
    switch (type_) {
        case Type::Simple:
            // Pixel art is recognised by the sprite's own filter, not the texture's, because the
            // pixel style has just switched the texture to Nearest whatever the sprite asked for.
            ImageMesh::Simple(
                mesh, SimpleArea(r, sprite_.get(), preserveAspect_,
                                 ctx.pixelStyle && sprite_ && sprite_->filter == Texture::Filter::Nearest,
                                 worldScale));
            break;
        case Type::Sliced: {
            // Without a border or texture there is nothing to slice, so the whole rect becomes one
            // quad.
            if (!sprite_ || !sprite_->hasBorder() || !tex) {
                ImageMesh::Simple(mesh, r);
                break;
            }
            const glm::vec2 texSize = sprite_->size();
            // The border runs left, bottom, right, top, so it is divided by (w, h, w, h): 8 pixels
            // of a 32 pixel side are 0.25.
            const glm::vec4 uvBorder = sprite_->border / glm::vec4(texSize, texSize);
            // Borders keep their art size: texture pixels at 100 per unit, or in the pixel style
            // whole window pixels per art pixel.
            glm::vec4 border = sprite_->border * (100.0f / sprite_->pixelsPerUnit);
            if (ctx.pixelStyle) {
                // Rect units per art pixel. At 3 window pixels per art pixel and a world scale of
                // 2 this is 1.5, so an 8 pixel border takes 12 units, or 24 window pixels.
                glm::vec2 perPixel = float(ctx.pixelArtScale) / worldScale;
                border = sprite_->border * glm::vec4(perPixel, perPixel);
            }
            ImageMesh::Sliced(mesh, r, border, uvBorder, fillCenter_);
            break;
        }
        // Fills work on the full rect; preserveAspect has no effect here. For the straight fills
        // an origin other than 1 counts as 0, while the radial fill clamps it to 0..3.
        case Type::Filled:
            switch (fillMethod_) {
                case FillMethod::Horizontal:
                    ImageMesh::FillHorizontal(mesh, r, fillAmount_, fillOrigin_);
                    break;
                case FillMethod::Vertical:
                    ImageMesh::FillVertical(mesh, r, fillAmount_, fillOrigin_);
                    break;
                case FillMethod::Radial360:
                    ImageMesh::FillRadial360(mesh, r, fillAmount_, fillOrigin_, fillClockwise_);
                    break;
            }
            break;
    }
}

}  // namespace lf
