#pragma once

#include <glm/glm.hpp>

#include "engine/core/Transform.h"

namespace lf {

/// A rectangle in a UI tree, placed against its parent's rectangle: anchors (fractions of the
/// parent rect), pivot (fraction of its own rect), anchored position (pivot relative to the
/// anchors' reference point) and size delta (size beyond the anchors' span). The transform's
/// local position follows from these and is kept in step both ways.
class RectTransform : public Transform {
public:
    /// A rectangle in local space: x, y of its lower-left corner, width and height.
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
        glm::vec2 min() const { return {x, y}; }
        glm::vec2 max() const { return {x + width, y + height}; }
        glm::vec2 size() const { return {width, height}; }
        glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    };

    /// Lower-left anchor as a fraction of the parent rect, default (0.5, 0.5).
    glm::vec2 anchorMin() const { return anchorMin_; }
    void anchorMin(glm::vec2 v);
    /// Upper-right anchor, default (0.5, 0.5).
    glm::vec2 anchorMax() const { return anchorMax_; }
    void anchorMax(glm::vec2 v);
    /// Pivot as a fraction of the own rect, default (0.5, 0.5).
    glm::vec2 pivot() const { return pivot_; }
    void pivot(glm::vec2 v);
    /// Position of the pivot relative to the anchor reference point, in parent units.
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    void anchoredPosition(glm::vec2 v);
    /// Size beyond the span of the anchors, default (100, 100).
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(glm::vec2 v);
    /// Lower-left corner relative to the lower-left anchor.
    glm::vec2 offsetMin() const;
    void offsetMin(glm::vec2 v);
    /// Upper-right corner relative to the upper-right anchor.
    glm::vec2 offsetMax() const;
    void offsetMax(glm::vec2 v);

    /// The resolved rectangle in this transform's own local space (origin at the pivot).
    Rect rect() const;
    /// The parent's rectangle in the parent's local space (the root size when there is none).
    Rect parentRect() const;
    /// Corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(glm::vec3 corners[4]) const;

    /// Size of the space a root rect (a canvas) fills; the canvas sets it from the window.
    void rootSize(glm::vec2 size);
    glm::vec2 rootSize() const { return rootSize_; }

    /// Copies anchors, pivot, anchored position and size delta from another rect.
    void CopyRectFrom(const RectTransform& other);

protected:
    void OnLocalPositionSet() override;
    void OnParentSet() override;

private:
    glm::vec2 AnchorReference() const;
    void ApplyLocalPosition();
    void RefreshChildren();

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 anchoredPosition_{0.0f, 0.0f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    glm::vec2 rootSize_{0.0f, 0.0f};
};

}  // namespace lf
