#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace lf {

class Graphic;
struct UiClipRect;
struct UiDrawList;

/// A screen-space overlay drawn over the 3D view. A root canvas (no enabled canvas above it)
/// covers the window: its rect gets the window size divided by the scale factor and its local
/// scale the factor, so UI world space is window pixels with the origin at the lower-left
/// corner. Its tree draws in order: an object's graphics, then its children in sibling order,
/// later ones above; inactive objects and disabled graphics are skipped. A canvas below another
/// canvas is part of that canvas's tree. A RectMask2D clips what is drawn on its object and
/// below it; before drawing, the scene's layout controllers (grids, size fitters) run.
class Canvas : public Component {
public:
    /// Draw order among root canvases: higher draws above, default 0.
    int sortingOrder() const { return sortingOrder_; }
    void sortingOrder(int value) { sortingOrder_ = value; }

    /// Window pixels per UI unit: from the CanvasScaler on this object, else 1.
    float scaleFactor() const;
    /// True when no enabled canvas is above this one.
    bool isRootCanvas() const;
    /// Fits a root canvas to the window (Screen) and its scale factor.
    void FitToScreen();
    /// Visits the graphics this canvas draws, bottom to top, each with the window rect its masks
    /// leave visible (nullptr when no enabled RectMask2D is above it).
    void VisitGraphics(const std::function<void(Graphic&, const UiClipRect* clip)>& visit) const;
    /// Fits the canvas and appends its tree's triangles to `list`.
    void Draw(UiDrawList& list);

    /// Enabled root canvases of the active scene, bottom to top (sorting order, then the order
    /// they were enabled in).
    static std::vector<Canvas*> RootCanvases();
    /// Fits every root canvas of the active scene to the window and runs its layout controllers.
    static void FitAll();
    /// Fills `list` with every root canvas of the active scene, bottom to top; sets its screen size.
    static void DrawAll(UiDrawList& list);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
};

}  // namespace lf
