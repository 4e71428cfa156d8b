#pragma once

#include <memory>

#include "engine/ui/Graphic.h"

namespace lf {

class Sprite;

/// Draws a sprite (or plain colour without one) over its rect: stretched, nine-sliced by the
/// sprite's border, or partly filled (progress bars, radial timers and spinners).
class Image : public Graphic {
public:
    enum class Type {
        Simple,  ///< the sprite stretched over the rect
        Sliced,  ///< corners kept at their size, edges and centre stretched (sprite border)
        Filled,  ///< a fraction of the sprite, by fillMethod and fillAmount
    };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    /// The picture; nullptr draws the colour alone.
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void sprite(std::shared_ptr<Sprite> value) { sprite_ = std::move(value); }
    /// Default Simple. Written "imageType" in content ("type" names the component there).
    Type type() const { return type_; }
    void type(Type value) { type_ = value; }
    /// Default Horizontal.
    FillMethod fillMethod() const { return fillMethod_; }
    void fillMethod(FillMethod value) { fillMethod_ = value; }
    /// Shown fraction 0..1 for Filled images, default 1.
    float fillAmount() const { return fillAmount_; }
    void fillAmount(float value);
    /// Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    /// Radial360: 0 bottom, 1 right, 2 top, 3 left. Default 0.
    int fillOrigin() const { return fillOrigin_; }
    void fillOrigin(int value) { fillOrigin_ = value; }
    /// Radial fills turn clockwise, default true.
    bool fillClockwise() const { return fillClockwise_; }
    void fillClockwise(bool value) { fillClockwise_ = value; }
    /// Sliced images draw their centre, default true.
    bool fillCenter() const { return fillCenter_; }
    void fillCenter(bool value) { fillCenter_ = value; }
    /// Simple images keep the sprite's aspect ratio inside the rect, default false.
    bool preserveAspect() const { return preserveAspect_; }
    void preserveAspect(bool value) { preserveAspect_ = value; }

    void Populate(UiDrawList& list, const UiDrawContext& ctx) override;

private:
    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
};

}  // namespace lf
