#pragma once

#include <glm/glm.hpp>

#include "engine/core/Transform.h"

namespace lf {

/// A rectangle in a UI tree, placed against its parent's rectangle: anchors (fractions of the
/// parent rect), pivot (fraction of its own rect), anchored position (pivot relative to the
/// anchors' reference point) and size delta (size beyond the anchors' span). The transform's
/// local position follows from these and is kept in step both ways.
///
/// A root rect (no rect parent, such as a canvas) has no parent rect to anchor to: its anchored
/// position is its local position and its size is the root size when set (the canvas sets it
/// from the window), else its size delta.
class RectTransform : public Transform {
public:
    /// A rectangle in local space: x, y of its lower-left corner, width and height.
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
        glm::vec2 min() const { return {x, y}; }
        glm::vec2 max() const { return {x + width, y + height}; }
        glm::vec2 size() const { return {width, height}; }
        glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
        /// True when `p` lies inside or on the border.
        bool Contains(glm::vec2 p) const {
            return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
        }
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
    /// Position of the pivot relative to the anchor reference point, in parent units, default 0.
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    void anchoredPosition(glm::vec2 v);
    /// Size beyond the span of the anchors, in parent units, default (100, 100).
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(glm::vec2 v);
    /// Lower-left corner relative to the lower-left anchor.
    glm::vec2 offsetMin() const;
    void offsetMin(glm::vec2 v);
    /// Upper-right corner relative to the upper-right anchor.
    glm::vec2 offsetMax() const;
    void offsetMax(glm::vec2 v);
    /// Sets the size along one axis (0 = x, 1 = y) keeping the anchors: the size delta becomes
    /// what is left beyond the anchors' span.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// The resolved rectangle in this transform's own local space (origin at the pivot).
    Rect rect() const;
    /// The parent's rectangle in the parent's local space (empty for a root rect).
    Rect parentRect() const;
    /// Corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(glm::vec3 corners[4]) const;
    /// A world point (for UI under a canvas: window pixels) in this rect's local space; false
    /// when the transform cannot be inverted (a zero scale).
    bool WorldToLocal(glm::vec2 world, glm::vec2& local) const;
    /// True when the world point lies inside the resolved rect.
    bool ContainsWorldPoint(glm::vec2 world) const;

    /// Size of a root rect in its own units; the canvas sets it from the window. (0, 0) means
    /// unset: the root then takes its size delta.
    void rootSize(glm::vec2 size);
    glm::vec2 rootSize() const { return rootSize_; }

    /// Copies anchors, pivot, anchored position, size delta and root size from another rect.
    void CopyRectFrom(const RectTransform& other);

protected:
    void OnLocalPositionSet() override;
    void OnParentSet() override;

private:
    glm::vec2 AnchorReference() const;
    void ApplyLocalPosition();
    void RefreshChildren();
    void Changed();

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 anchoredPosition_{0.0f, 0.0f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    glm::vec2 rootSize_{0.0f, 0.0f};
};

}  // namespace lf
