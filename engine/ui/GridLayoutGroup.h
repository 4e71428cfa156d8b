#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/LayoutController.h"
#include "engine/ui/TextLayout.h"

namespace lf {

/// Arranges the active direct children (rect transforms) in a grid of equal cells: each child
/// gets top-left anchors and the cell size, and sits in its cell by its own pivot. Children are
/// placed in sibling order from the start corner, filling rows (Horizontal) or columns
/// (Vertical) first; the block of cells is aligned inside the rect less padding. Runs whenever
/// the layout runs (see LayoutController), so added, removed or (de)activated children are
/// placed before the frame draws.
class GridLayoutGroup : public LayoutController {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint {
        Flexible,          ///< as many columns as fit the rect's width
        FixedColumnCount,  ///< constraintCount columns
        FixedRowCount,     ///< constraintCount rows
    };

    /// Space kept free inside the rect: left, right, top, bottom, in the rect's units; default 0.
    glm::vec4 padding() const { return padding_; }
    void padding(glm::vec4 value) { padding_ = value; }
    /// Size of every cell, units; default (100, 100).
    glm::vec2 cellSize() const { return cellSize_; }
    void cellSize(glm::vec2 value) { cellSize_ = value; }
    /// Gap between cells, x between columns and y between rows, units; default 0.
    glm::vec2 spacing() const { return spacing_; }
    void spacing(glm::vec2 value) { spacing_ = value; }
    /// Corner of the first cell, default UpperLeft.
    Corner startCorner() const { return startCorner_; }
    void startCorner(Corner value) { startCorner_ = value; }
    /// Which way cells fill first, default Horizontal (along a row, then the next row).
    Axis startAxis() const { return startAxis_; }
    void startAxis(Axis value) { startAxis_ = value; }
    /// Where the block of cells sits when it is smaller than the rect, default UpperLeft.
    TextAnchor childAlignment() const { return childAlignment_; }
    void childAlignment(TextAnchor value) { childAlignment_ = value; }
    /// Default Flexible.
    Constraint constraint() const { return constraint_; }
    void constraint(Constraint value) { constraint_ = value; }
    /// Columns or rows for the fixed constraints, at least 1; default 2.
    int constraintCount() const { return constraintCount_; }
    void constraintCount(int value) { constraintCount_ = value < 1 ? 1 : value; }

    /// The children the grid places: active direct children with rect transforms, in sibling order.
    std::vector<RectTransform*> layoutChildren() const;
    /// Columns and rows the children fill in the current rect.
    glm::ivec2 cellCount() const;
    /// The size that shows every cell with the padding: the width for the preferred number of
    /// columns (fixed columns, rows over the count, or about the square root of the count when
    /// flexible), the height for the rows the children fill at the current width.
    glm::vec2 preferredSize() const;

    int layoutPhase() const override { return 1; }
    void ApplyLayout() override;

private:
    glm::ivec2 GridFor(int count, float width, float height) const;
    float StartOffset(int axis, float required) const;

    glm::vec4 padding_{0.0f};
    glm::vec2 cellSize_{100.0f, 100.0f};
    glm::vec2 spacing_{0.0f};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace lf
