/*
 * Switches two objects by render style, once on waking and again whenever LateUpdate finds the
 * style has changed.
 */
#include "engine/render/ArtSetSwitch.h"

#include "engine/assets/Registry.h"

namespace lf {

void ArtSetSwitch::Apply() {
    RenderStyle s = RenderSettings::style();
    if (GameObject* h = hd.get()) h->SetActive(s == RenderStyle::HD);
    if (GameObject* p = pixel.get()) p->SetActive(s == RenderStyle::Pixel);
    shown_ = s;
    applied_ = true;
}

void ArtSetSwitch::Awake() {
    Apply();
}

void ArtSetSwitch::LateUpdate() {
    // applied_ covers the case before any Apply, when shown_ already reads HD although nothing has
    // been switched.
    if (!applied_ || shown_ != RenderSettings::style()) Apply();
}

namespace {
const auto reg = Register<ArtSetSwitch>("ArtSetSwitch")
                     .Field("hd", &ArtSetSwitch::hd)
                     .Field("pixel", &ArtSetSwitch::pixel);
}  // namespace

}  // namespace lf
