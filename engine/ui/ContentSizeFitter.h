#pragma once

#include "engine/ui/LayoutController.h"

namespace lf {

/// Sizes its rect to the preferred size of the GridLayoutGroup on the same object, on the axes
/// asked for: a scroll view's content grows and shrinks with the grid's rows. The size is set
/// keeping the anchors (a content rect stretched across its viewport keeps its width), and the
/// rect grows away from its pivot (pivot at the top: it grows downward). Fitters run before
/// layout groups in each layout pass.
class ContentSizeFitter : public LayoutController {
public:
    enum class FitMode {
        Unconstrained,  ///< the axis keeps the size it has
        PreferredSize,  ///< the axis follows the grid's preferred size
    };

    /// Default Unconstrained.
    FitMode horizontalFit() const { return horizontalFit_; }
    void horizontalFit(FitMode value) { horizontalFit_ = value; }
    /// Default Unconstrained.
    FitMode verticalFit() const { return verticalFit_; }
    void verticalFit(FitMode value) { verticalFit_ = value; }

    int layoutPhase() const override { return 0; }
    void ApplyLayout() override;

private:
    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
    bool warned_ = false;
};

}  // namespace lf
