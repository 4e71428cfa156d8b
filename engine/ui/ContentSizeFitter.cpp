/*
 * Resizes a rect to the preferred size of the grid beside it, one axis at a time. Each pass reads
 * the grid afresh, and does nothing when neither axis is fitted or no enabled grid is found.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace lf {

namespace {
using F = ContentSizeFitter;
// The numbers must match the order of the FitMode enumerators.
const bool kEnums =
    RegisterEnum<F::FitMode>("ContentSizeFitter.FitMode", {{"Unconstrained", 0}, {"PreferredSize", 1}});
const auto reg = Register<F>("ContentSizeFitter")
                     .Property<F::FitMode>("horizontalFit", &F::horizontalFit, &F::horizontalFit)
                     .Property<F::FitMode>("verticalFit", &F::verticalFit, &F::verticalFit);
}  // namespace

void ContentSizeFitter::ApplyLayout() {
    const bool fitX = horizontalFit_ == FitMode::PreferredSize;
    const bool fitY = verticalFit_ == FitMode::PreferredSize;
    RectTransform* rt = rectTransform();
    if (!rt || (!fitX && !fitY)) return;
    auto* grid = GetComponent<GridLayoutGroup>();
    if (!grid || !grid->isActiveAndEnabled()) {
        // Logged once per fitter, as warned_ is not reset even if a grid appears later.
        if (!warned_)
            Log::Warning(
                fmt::format("ContentSizeFitter on '{}' has no enabled GridLayoutGroup to size to", name()));
        warned_ = true;
        return;
    }
    // Width first: a flexible grid's rows depend on the width it has.
    if (fitX) {
        const float w = grid->preferredSize().x;
        // Skips differences up to 0.0001: a width of 200 is left alone for 200 but set for 200.5.
        if (std::abs(rt->rect().width - w) > 1e-4f) rt->SetSizeWithCurrentAnchors(0, w);
    }
    if (fitY) {
        const float h = grid->preferredSize().y;
        if (std::abs(rt->rect().height - h) > 1e-4f) rt->SetSizeWithCurrentAnchors(1, h);
    }
}

}  // namespace lf
