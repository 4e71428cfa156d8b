#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace lf {
class Sprite;
}

/// Gives the Image on its object the picture of the run's art set, at creation.
class AndroidOrIosChangeSprite : public lf::Component {
public:
    /// The image for GC_HD.
    std::shared_ptr<lf::Sprite> hd;
    /// The image for GC_PIXEL.
    std::shared_ptr<lf::Sprite> pixel;

    void Awake() override;

private:
    void ChangeImageSprite();
};
