#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/ScrollFixture.h"

namespace lf::test {
namespace {

using G = GridLayoutGroup;

// A grid rect under a canvas (scale 0.5) with `n` children of odd pivots and anchors, which
// the grid must override.
class UIGridLayout : public UiFixture {
protected:
    G& MakeGrid(glm::vec2 size, int n) {
        canvas = &MakeCanvas();
        grid = &MakeRect("Grid", *canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        G& g = grid->gameObject().AddComponent<G>();
        for (int i = 0; i < n; ++i) AddChild();
        return g;
    }
    RectTransform& AddChild() {
        RectTransform& c =
            MakeRect("Child", grid->gameObject(), {0.7f, 0.2f}, {0.3f, 0.8f}, {13, -7}, {40, 60});
        c.gameObject().AddComponent<Image>();
        return c;
    }
    RectTransform& Child(int i) { return *dynamic_cast<RectTransform*>(grid->children()[size_t(i)]); }
    // A child's top-left corner from the grid's top-left corner, in units (y down).
    glm::vec2 Origin(const RectTransform& c) const {
        const glm::vec4 g = WorldRect(*grid), r = WorldRect(c);
        return glm::vec2(r.x - g.x, (g.y + g.w) - (r.y + r.w)) * 2.0f;
    }

    GameObject* canvas = nullptr;
    RectTransform* grid = nullptr;
};

TEST_F(UIGridLayout, PlacesCellsByCornerAxisConstraintPaddingSpacingAndAlignment) {
    struct Case {
        const char* name;
        glm::vec2 size;
        int children;
        G::Constraint constraint;
        int count;
        G::Corner corner;
        G::Axis axis;
        TextAnchor alignment;
        glm::vec4 padding;  // left, right, top, bottom
        glm::vec2 spacing;
        glm::ivec2 cells;  // columns, rows
        std::vector<glm::vec2> origins;
    };
    using C = G::Constraint;
    const auto UL = G::Corner::UpperLeft;
    const auto H = G::Axis::Horizontal;
    const auto TL = TextAnchor::UpperLeft;
    // clang-format off
    const Case cases[] = {
        {"flexible fills rows", {350, 400}, 5, C::Flexible, 2, UL, H, TL, {}, {},
         {3, 2}, {{0, 0}, {100, 0}, {200, 0}, {0, 100}, {100, 100}}},
        {"padding and spacing", {350, 400}, 4, C::Flexible, 2, UL, H, TL, {10, 20, 30, 40}, {5, 7},
         {3, 2}, {{10, 30}, {115, 30}, {220, 30}, {10, 137}}},
        {"fixed columns, centred", {400, 400}, 3, C::FixedColumnCount, 2, UL, H, TextAnchor::UpperCenter, {}, {},
         {2, 2}, {{100, 0}, {200, 0}, {100, 100}}},
        {"fixed rows", {400, 400}, 5, C::FixedRowCount, 2, UL, H, TL, {}, {},
         {3, 2}, {{0, 0}, {100, 0}, {200, 0}, {0, 100}, {100, 100}}},
        {"columns first", {400, 400}, 5, C::FixedRowCount, 2, UL, G::Axis::Vertical, TL, {}, {},
         {3, 2}, {{0, 0}, {0, 100}, {100, 0}, {100, 100}, {200, 0}}},
        {"from the lower right", {300, 200}, 4, C::Flexible, 2, G::Corner::LowerRight, H, TL, {}, {},
         {3, 2}, {{200, 100}, {100, 100}, {0, 100}, {200, 0}}},
        {"centred both ways", {300, 300}, 2, C::Flexible, 2, UL, H, TextAnchor::MiddleCenter, {}, {},
         {2, 1}, {{50, 100}, {150, 100}}},
        {"lower right alignment with padding", {400, 300}, 2, C::Flexible, 2, UL, H, TextAnchor::LowerRight,
         {0, 10, 0, 20}, {}, {2, 1}, {{190, 180}, {290, 180}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        G& g = MakeGrid(c.size, c.children);
        g.constraint(c.constraint);
        g.constraintCount(c.count);
        g.startCorner(c.corner);
        g.startAxis(c.axis);
        g.childAlignment(c.alignment);
        g.padding(c.padding);
        g.spacing(c.spacing);
        Frame();
        EXPECT_EQ(g.cellCount(), c.cells);
        for (int i = 0; i < c.children; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Origin(Child(i)), c.origins[size_t(i)]);
            EXPECT_EQ(Child(i).sizeDelta(), glm::vec2(100, 100));
            EXPECT_EQ(Child(i).anchorMin(), glm::vec2(0, 1));
            EXPECT_EQ(Child(i).anchorMax(), glm::vec2(0, 1));
        }
        Object::DestroyImmediate(canvas);
    }
}

TEST_F(UIGridLayout, ChildrenAddedRemovedOrActivatedAreLaidOutBeforeTheFrameDraws) {
    G& g = MakeGrid({300, 300}, 3);
    g.cellSize({80, 50});
    Frame();
    // Added after the frame's layout: placed as soon as the canvas draws.
    RectTransform& fourth = AddChild();
    const Color mark{0.3f, 0.9f, 0.1f, 1.0f};
    fourth.gameObject().GetComponent<Image>()->color(mark);
    UiDrawList list;
    Canvas::DrawAll(list);
    glm::vec2 lo(1e9f);
    for (const UiBatch& b : list.batches)
        for (const UiVertex& v : b.vertices)
            if (v.color == mark.vec()) lo = glm::min(lo, v.position);
    EXPECT_EQ(Origin(fourth), glm::vec2(0, 50));
    // The grid's top-left in the window is (195, 555): the cell's lower-left corner is 100 units below.
    EXPECT_EQ(lo, glm::vec2(195, 555 - 50));
    // A deactivated child leaves its cell to the next ones; back, it takes it again.
    Child(0).gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(Origin(Child(1)), glm::vec2(0, 0));
    EXPECT_EQ(Origin(fourth), glm::vec2(160, 0));
    Child(0).gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(Origin(Child(1)), glm::vec2(80, 0));
    // Destroyed, it is gone from the layout by the next frame; sibling order is cell order.
    Object::Destroy(&Child(1).gameObject());
    Frame(2);
    EXPECT_EQ(Origin(Child(1)), glm::vec2(80, 0));
    fourth.SetAsFirstSibling();
    Frame();
    EXPECT_EQ(Origin(fourth), glm::vec2(0, 0));
}

class UIContentSize : public ScrollFixture {};

TEST_F(UIContentSize, ContentHeightFollowsTheGridsRows) {
    GameObject* cellPrefab = Resources::LoadPrefab("ui/ScrollCell");
    const RectTransform& view = *dynamic_cast<RectTransform*>(root->transform().Find("View/Viewport"));
    auto expectRows = [&](int rows) {
        // 20 units above and below, 180 per row, 20 between rows; the top stays on the view's top.
        EXPECT_FLOAT_EQ(content->rect().height, 40.0f + 180.0f * float(rows) + 20.0f * float(rows - 1));
        EXPECT_FLOAT_EQ(WorldRect(*content).y + WorldRect(*content).w, WorldRect(view).y + WorldRect(view).w);
        EXPECT_FLOAT_EQ(content->rect().width, 600.0f);  // the width stays the view's
    };
    expectRows(4);
    Instantiate(*cellPrefab, content);
    Instantiate(*cellPrefab, content);
    Frame();
    expectRows(4);  // twelve cells: still four rows of three
    GameObject& thirteenth = Instantiate(*cellPrefab, content);
    Frame();
    expectRows(5);
    thirteenth.SetActive(false);
    for (int i = 0; i < 3; ++i) Cell(i).gameObject().SetActive(false);
    Frame();
    expectRows(3);
    // A flexible grid fits as many columns as the width holds: 600 / 200 = 3, so nine cells stay three rows;
    // with wider cells two columns make five rows.
    auto* grid = content->gameObject().GetComponent<G>();
    grid->constraint(G::Constraint::Flexible);
    Frame();
    expectRows(3);
    grid->cellSize({250, 180});
    Frame();
    expectRows(5);
    // Only the axes asked for are fitted.
    auto* fitter = content->gameObject().GetComponent<ContentSizeFitter>();
    fitter->verticalFit(ContentSizeFitter::FitMode::Unconstrained);
    grid->cellSize({180, 180});
    Frame();
    expectRows(5);
}

}  // namespace
}  // namespace lf::test
