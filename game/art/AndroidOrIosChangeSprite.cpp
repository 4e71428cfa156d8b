/*
 * Chooses between two sprites once, in Awake. GameMaster::style must be set before that, which
 * GlobalControl's low execution order arranges within the start scene.
 */
#include "game/art/AndroidOrIosChangeSprite.h"

#include "engine/assets/Registry.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/art/GameMaster.h"

void AndroidOrIosChangeSprite::Awake() {
    ChangeImageSprite();
}

void AndroidOrIosChangeSprite::ChangeImageSprite() {
    auto* image = GetComponent<lf::Image>();
    if (!image) {
        lf::Log::Warning(fmt::format(
            "AndroidOrIosChangeSprite on '{}': no Image on the object; no sprite changed", name()));
        return;
    }
    // Any style other than GC_PIXEL takes `hd`, and the chosen pointer is handed over without a
    // null check.
    image->sprite(GameMaster::style == GameInfor::GC_PIXEL ? pixel : hd);
}

namespace {
const auto kReg = lf::Register<AndroidOrIosChangeSprite>("AndroidOrIosChangeSprite")
                      .Field("hd", &AndroidOrIosChangeSprite::hd)
                      .Field("pixel", &AndroidOrIosChangeSprite::pixel);
}  // namespace
