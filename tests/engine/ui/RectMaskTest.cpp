#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/UiClip.h"
#include "engine/render/UiRenderHooks.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/ScrollFixture.h"

namespace lf::test {
namespace {

// What one graphic put in the draw list: its vertices found by its unique colour.
struct Drawn {
    int vertices = 0;
    glm::vec2 lo{1e9f}, hi{-1e9f};      // window pixels
    glm::vec2 uvLo{1e9f}, uvHi{-1e9f};  // texture coordinates
};

class UIRectMask : public ScrollFixture {
protected:
    void SetUp() override {
        ScrollFixture::SetUp();
        for (int i = 0; i < 10; ++i) Cell(i).gameObject().GetComponent<Image>()->color(CellColor(i));
    }
    static Color CellColor(int i) { return Color{0.05f * float(i + 1), 0.5f, 0.25f, 1.0f}; }
    static Drawn Find(const UiDrawList& list, glm::vec4 color) {
        Drawn d;
        for (const UiBatch& b : list.batches)
            for (const UiVertex& v : b.vertices)
                if (glm::all(glm::lessThan(glm::abs(v.color - color), glm::vec4(1e-5f)))) {
                    ++d.vertices;
                    d.lo = glm::min(d.lo, v.position), d.hi = glm::max(d.hi, v.position);
                    d.uvLo = glm::min(d.uvLo, v.uv), d.uvHi = glm::max(d.uvHi, v.uv);
                }
        return d;
    }
    static UiDrawList Draw() {
        UiDrawList list;
        UiRenderHooks::Fill(list);
        return list;
    }
    static void ExpectBox(const Drawn& d, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi) {
        EXPECT_NEAR(d.lo.x, lo.x, 1e-3f);
        EXPECT_NEAR(d.lo.y, lo.y, 1e-3f);
        EXPECT_NEAR(d.hi.x, hi.x, 1e-3f);
        EXPECT_NEAR(d.hi.y, hi.y, 1e-3f);
        EXPECT_NEAR(d.uvLo.x, uvLo.x, 1e-4f);
        EXPECT_NEAR(d.uvLo.y, uvLo.y, 1e-4f);
        EXPECT_NEAR(d.uvHi.x, uvHi.x, 1e-4f);
        EXPECT_NEAR(d.uvHi.y, uvHi.y, 1e-4f);
    }
};

TEST_F(UIRectMask, HiddenCellsDrawNothingAndCellsAcrossTheBorderAreCutExactly) {
    UiDrawList list = Draw();
    // The bottom row (Cell9, window y 230..320) is below the view (y 330..630): no geometry.
    EXPECT_EQ(Find(list, CellColor(9).vec()).vertices, 0);
    // Cell6 (y 330..420) touches the bottom edge from inside: drawn whole.
    Drawn six = Find(list, CellColor(6).vec());
    EXPECT_EQ(six.vertices, 6);
    ExpectBox(six, {125, 330}, {215, 420}, {0, 0}, {1, 1});
    // Scrolled 50 units (25 pixels): the top row crosses the top edge, the bottom row the
    // bottom edge, and each shows exactly its part inside, its texture cut at the same place.
    ScrollTo(50);
    list = Draw();
    const float cut = 75.0f / 90.0f;
    ExpectBox(Find(list, CellColor(0).vec()), {125, 555}, {215, 630}, {0, 0}, {1, cut});
    ExpectBox(Find(list, CellColor(9).vec()), {125, 330}, {215, 345}, {0, cut}, {1, 1});
    for (const UiBatch& b : list.batches)
        for (const UiVertex& v : b.vertices) {
            EXPECT_GE(v.position.y, 330.0f - 1e-3f);
            EXPECT_LE(v.position.y, 630.0f + 1e-3f);
        }
    // Padding (left, bottom, right, top units) narrows the visible area; a disabled mask clips nothing.
    auto* mask = root->transform().Find("View/Viewport")->gameObject().GetComponent<RectMask2D>();
    mask->padding({0, 0, 0, 100});
    ExpectBox(Find(Draw(), CellColor(0).vec()), {125, 555}, {215, 580}, {0, 0}, {1, 25.0f / 90.0f});
    mask->enabled(false);
    EXPECT_EQ(Find(Draw(), CellColor(0).vec()).vertices, 6);
}

TEST_F(UIRectMask, NestedMasksShowWhatTheyShare) {
    // Cell0 masks a badge twice its size: the badge shows within the cell, and within the view.
    Cell(0).gameObject().AddComponent<RectMask2D>();
    RectTransform& badge =
        MakeRect("Badge", Cell(0).gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {360, 360});
    const Color badgeColor{0.9f, 0.1f, 0.8f, 1.0f};
    badge.gameObject().AddComponent<Image>().color(badgeColor);
    ExpectBox(Find(Draw(), badgeColor.vec()), {125, 530}, {215, 620}, {0.25f, 0.25f}, {0.75f, 0.75f});
    ScrollTo(50);
    ExpectBox(Find(Draw(), badgeColor.vec()), {125, 555}, {215, 630}, {0.25f, 0.25f},
              {0.75f, 75.0f / 180.0f + 0.25f});
}

TEST_F(UIRectMask, MaskedOutButtonsAreNotPressed) {
    auto tap = [&](glm::vec2 p) {
        input().PressMouse(p);
        Frame();
        input().ReleaseMouse(p);
        Frame();
    };
    // Cell9 is hidden below the view: pointers there reach nothing.
    tap({170, 280});
    EXPECT_TRUE(clicks.empty());
    input().MoveMouse({170, 280});
    Frame();
    EXPECT_FALSE(events->IsPointerOverGameObject());
    // Scrolled 50 units it shows y 330..345: only that part takes presses.
    ScrollTo(50);
    tap({170, 300});
    EXPECT_TRUE(clicks.empty());
    tap({170, 340});
    EXPECT_EQ(clicks, std::vector<int>{9});
    // And the top row's hidden part above the view no longer presses Cell0.
    tap({170, 640});
    tap({170, 600});
    EXPECT_EQ(clicks, (std::vector<int>{9, 0}));
}

// The cut itself: a triangle whose texture coordinates are its position / 100 keeps that
// mapping wherever it is cut, and keeps the area it shares with the rectangle.
TEST(UIClipTriangle, KeepsTheSharedAreaAndInterpolatesTextureCoordinates) {
    struct Case {
        const char* name;
        UiClipRect rect;
        float area;
        int vertices;  // -1: any
    };
    const Case cases[] = {
        {"inside", {{-10, -10}, {200, 200}}, 5000, 3},
        {"outside", {{101, 0}, {200, 200}}, 0, 0},
        {"touching only", {{100, 0}, {200, 50}}, 0, 0},
        // The square 25..75 less the corner beyond x + y = 100.
        {"across the hypotenuse", {{25, 25}, {75, 75}}, 1250, -1},
        {"a strip", {{0, 40}, {200, 60}}, 20 * 50, -1},
    };
    const glm::vec4 white(1.0f);
    const UiVertex a{{0, 0}, {0, 0}, white}, b{{100, 0}, {1, 0}, white}, c{{0, 100}, {0, 1}, white};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<UiVertex> out;
        ClipTriangle(a, b, c, k.rect, out);
        ASSERT_EQ(out.size() % 3, 0u);
        if (k.vertices >= 0) {
            EXPECT_EQ(int(out.size()), k.vertices);
        }
        float area = 0;
        for (size_t i = 0; i < out.size(); i += 3) {
            const glm::vec2 e1 = out[i + 1].position - out[i].position,
                            e2 = out[i + 2].position - out[i].position;
            const float twice = e1.x * e2.y - e1.y * e2.x;
            EXPECT_GE(twice, -1e-3f) << "winding flipped";
            area += 0.5f * twice;
        }
        EXPECT_NEAR(area, k.area, 0.01f);
        for (const UiVertex& v : out) {
            EXPECT_TRUE(k.rect.Contains(v.position)) << v.position.x << ", " << v.position.y;
            EXPECT_NEAR(v.uv.x, v.position.x / 100.0f, 1e-5f);
            EXPECT_NEAR(v.uv.y, v.position.y / 100.0f, 1e-5f);
        }
    }
}

}  // namespace
}  // namespace lf::test
