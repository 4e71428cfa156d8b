/*
 * Computes a grid of equal cells for the active child rects and writes each child's anchors, size
 * and position. ApplyLayout drives it: layoutChildren gives the list, cellCount turns the rect and
 * constraint into columns and rows through GridFor, and StartOffset aligns the whole block.
 * preferredSize answers the reverse question, how large the rect should be, without moving
 * anything. Both count the same children, so inactive ones and those with plain transforms take no
 * cell.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace lf {

namespace {
using G = GridLayoutGroup;
// The numbers must match the enumerators' order in the header. Initialisation within one source
// file follows declaration order, so these names are registered before the properties below that
// use the enums.
const bool kEnums =
    RegisterEnum<G::Corner>("GridLayoutGroup.Corner",
                            {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}}) &&
    RegisterEnum<G::Axis>("GridLayoutGroup.Axis", {{"Horizontal", 0}, {"Vertical", 1}}) &&
    RegisterEnum<G::Constraint>("GridLayoutGroup.Constraint",
                                {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}});
// Properties are bound to the getter and setter overloads rather than the fields, so a
// constraintCount set this way also goes through the raise to at least 1.
const auto reg = Register<G>("GridLayoutGroup")
                     .Property<glm::vec4>("padding", &G::padding, &G::padding)
                     .Property<glm::vec2>("cellSize", &G::cellSize, &G::cellSize)
                     .Property<glm::vec2>("spacing", &G::spacing, &G::spacing)
                     .Property<G::Corner>("startCorner", &G::startCorner, &G::startCorner)
                     .Property<G::Axis>("startAxis", &G::startAxis, &G::startAxis)
                     .Property<TextAnchor>("childAlignment", &G::childAlignment, &G::childAlignment)
                     .Property<G::Constraint>("constraint", &G::constraint, &G::constraint)
                     .Property<int>("constraintCount", &G::constraintCount, &G::constraintCount);

// Rounds up, so a part-filled last line counts: 7 children in lines of 3 give (7 + 2) / 3 = 3
// lines. A divisor of 0 or less returns the count itself instead of dividing.
int CeilDiv(int a, int b) {
    return b <= 0 ? a : (a + b - 1) / b;
}

// Setters re-lay the child's own children: write only what differs.
void Place(RectTransform& rt, glm::vec2 anchoredPosition, glm::vec2 size) {
    // With both anchors on the parent's top-left corner, sizeDelta is the cell size itself and the
    // position no longer depends on the parent's size.
    const glm::vec2 topLeft(0.0f, 1.0f);
    if (rt.anchorMin() != topLeft) rt.anchorMin(topLeft);
    if (rt.anchorMax() != topLeft) rt.anchorMax(topLeft);
    if (rt.sizeDelta() != size) rt.sizeDelta(size);
    if (rt.anchoredPosition() != anchoredPosition) rt.anchoredPosition(anchoredPosition);
}
}  // namespace

// Built afresh on each call, in sibling order; the pointers are borrowed from the hierarchy.
std::vector<RectTransform*> GridLayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* c : transform().children())
        if (auto* rt = dynamic_cast<RectTransform*>(c); rt && rt->gameObject().activeInHierarchy())
            out.push_back(rt);
    return out;
}

// Cells per row and per column the rect has room for (or the constraint fixes).
glm::ivec2 GridLayoutGroup::GridFor(int count, float width, float height) const {
    auto fit = [&](int axis, float available) {
        // n cells need only n - 1 gaps, so one spacing is added to the room before dividing: 320
        // units with cells of 100 and gaps of 10 give 330 / 110 = 3. The extra 0.001 keeps an
        // exact fit from losing a cell to float rounding.
        const float step = cellSize_[axis] + spacing_[axis];
        // Cells that take no room fit without limit; callers cap the result at the child count.
        if (step <= 0.0f) return INT_MAX;
        const float pad = axis == 0 ? padding_.x + padding_.y : padding_.z + padding_.w;
        return std::max(1, int(std::floor((available - pad + spacing_[axis] + 0.001f) / step)));
    };
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            return {constraintCount_, std::max(1, CeilDiv(count, constraintCount_))};
        case Constraint::FixedRowCount:
            return {std::max(1, CeilDiv(count, constraintCount_)), constraintCount_};
        case Constraint::Flexible:
            break;
    }
    return {fit(0, width), fit(1, height)};
}

glm::ivec2 GridLayoutGroup::cellCount() const {
    const RectTransform* rt = rectTransform();
    const int n = int(layoutChildren().size());
    if (!rt || n == 0) return {0, 0};
    const RectTransform::Rect r = rt->rect();
    const glm::ivec2 room = GridFor(n, r.width, r.height);
    // Along the start axis a line holds as many cells as fit; the lines run on for the rest.
    if (startAxis_ == Axis::Horizontal) {
        // Only the start axis uses its room; the other count follows from the children. With room
        // for 3 columns, 7 children give 3 x 3, and 2 children give 2 x 1. The lower bound of 1
        // keeps the divisor positive.
        const int columns = std::clamp(room.x, 1, n);
        return {columns, CeilDiv(n, columns)};
    }
    const int rows = std::clamp(room.y, 1, n);
    return {CeilDiv(n, rows), rows};
}

glm::vec2 GridLayoutGroup::preferredSize() const {
    const int n = int(layoutChildren().size());
    int columns = 0;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            columns = constraintCount_;
            break;
        case Constraint::FixedRowCount:
            columns = CeilDiv(n, constraintCount_);
            break;
        case Constraint::Flexible:
            // Aims at a roughly square block: 7 children give ceil(2.65) = 3 columns.
            columns = int(std::ceil(std::sqrt(float(n))));
            break;
    }
    int rows = 0;
    if (n > 0) {
        switch (constraint_) {
            case Constraint::FixedColumnCount:
                rows = CeilDiv(n, constraintCount_);
                break;
            case Constraint::FixedRowCount:
                rows = constraintCount_;
                break;
            case Constraint::Flexible: {
                const RectTransform* rt = rectTransform();
                const float width = rt ? rt->rect().width : 0.0f;
                // Only the column count is read here, so the height passed is irrelevant. Capping
                // it at n also tames the unlimited result for cells without extent.
                rows = CeilDiv(n, std::min(GridFor(n, width, 0.0f).x, n));
                break;
            }
        }
    }
    auto extent = [&](int cells, int axis) {
        // No cells means no extent, not a negative gap; 3 cells of 100 with gaps of 10 give 320.
        return cells <= 0 ? 0.0f : float(cells) * cellSize_[axis] + float(cells - 1) * spacing_[axis];
    };
    return {padding_.x + padding_.y + extent(columns, 0), padding_.z + padding_.w + extent(rows, 1)};
}

// Distance of the block's top-left corner from the rect's left (axis 0) or top (axis 1) edge.
float GridLayoutGroup::StartOffset(int axis, float required) const {
    // Needs a rect transform; ApplyLayout returns early without one.
    const RectTransform::Rect r = rectTransform()->rect();
    const float available = axis == 0 ? r.width : r.height;
    const float lead = axis == 0 ? padding_.x : padding_.z;
    const float pad = axis == 0 ? padding_.x + padding_.y : padding_.z + padding_.w;
    // Reads the anchor as row * 3 + column, which ties this to the order of TextAnchor's values.
    // Column or row 0, 1, 2 becomes a share of 0, 0.5 or 1 of the free space. Width 400, padding
    // 10 and 20, block 320: 50 are free, so centring starts at 10 + 25 = 35. A block larger than
    // the room makes that space negative, and it then overhangs the leading side too.
    const int a = int(childAlignment_);
    const float along = axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
    return lead + (available - required - pad) * along;
}

void GridLayoutGroup::ApplyLayout() {
    if (!rectTransform()) return;
    const std::vector<RectTransform*> children = layoutChildren();
    if (children.empty()) return;
    // With at least one child both counts are 1 or more, which the modulo and division below rely
    // on.
    const glm::ivec2 cells = cellCount();
    const glm::vec2 required = glm::vec2(cells) * cellSize_ + glm::vec2(cells - 1) * spacing_;
    const glm::vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    const bool flipX = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
    const bool flipY = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;
    for (size_t i = 0; i < children.size(); ++i) {
        const int k = int(i);
        glm::ivec2 cell = startAxis_ == Axis::Horizontal ? glm::ivec2(k % cells.x, k / cells.x)
                                                         : glm::ivec2(k / cells.y, k % cells.y);
        // Mirrors within the full block, so a part-filled last line hugs the start corner's side:
        // in 3 columns, cell 0 moves to column 2.
        if (flipX) cell.x = cells.x - 1 - cell.x;
        if (flipY) cell.y = cells.y - 1 - cell.y;
        // From the top-left corner: x grows right, y grows down.
        const glm::vec2 offset = start + glm::vec2(cell) * (cellSize_ + spacing_);
        RectTransform& rt = *children[i];
        const glm::vec2 pivot = rt.pivot();
        // The anchored position places the pivot, with y up, hence the negated y. Offset (110, 0),
        // cells of 100 and a centred pivot give (160, -50).
        Place(rt, {offset.x + cellSize_.x * pivot.x, -(offset.y + cellSize_.y * (1.0f - pivot.y))},
              cellSize_);
    }
}

}  // namespace lf
