/*
 * Checks how UI rects turn anchors, pivots, offsets and sizes into window pixels, and how the
 * canvas scale follows from the window's shape. The rect tests build a small tree under the
 * fixture's canvas and read back where it lands; two of them then resize the window and run a
 * frame before reading again. The scaler test needs neither canvas nor frame: it asks standalone
 * scalers for the scale of a given window size.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace lf::test {
namespace {

// One rect under the canvas and where it lands in window pixels at two window sizes:
// 540 x 960 (scale 0.5, canvas 1080 x 1920) and 1080 x 2400 (scale 1, canvas 1080 x 2400).
struct RectCase {
    const char* name;
    // Canvas units. A side is the span between the anchors plus sizeDelta, so the bottom strip is
    // 1080 - 100 = 980 units wide, 490 pixels at scale 0.5.
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // x and y are the lower left corner, with y growing upwards.
    glm::vec4 small, tall;  // x, y, width, height in window pixels
};

// The pivot lands at anchor plus anchoredPosition and the rect spreads around it. "pivot off
// centre" in the small window: x = 540 + 100 - 0.25 * 400 = 540 and y = 960 - 0.75 * 200 = 810
// units, halved to 270 and 405.
const RectCase kCases[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     {220, 455, 100, 50},
     {440, 1150, 200, 100}},
    {"top-left corner",
     {0, 1},
     {0, 1},
     {0, 1},
     {20, -30},
     {300, 80},
     {10, 905, 150, 40},
     {20, 2290, 300, 80}},
    {"right middle",
     {1, 0.5f},
     {1, 0.5f},
     {1, 0.5f},
     {-10, 0},
     {100, 100},
     {485, 455, 50, 50},
     {970, 1150, 100, 100}},
    {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {-100, 200}, {25, 25, 490, 100}, {50, 50, 980, 200}},
    {"pivot off centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.25f, 0.75f},
     {100, 0},
     {400, 200},
     {270, 405, 200, 100},
     {540, 1050, 400, 200}},
};

class UIRectTransform : public UiFixture {};

TEST_F(UIRectTransform, AnchorsAndPivotsResolveAtTwoWindowSizes) {
    GameObject& canvas = MakeCanvas();
    std::vector<RectTransform*> rects;
    for (const RectCase& c : kCases) {
        GameObject& go = GameObject::CreateUI(c.name, &canvas.transform());
        auto& rt = Rect(go);
        rt.anchorMin(c.anchorMin);
        rt.anchorMax(c.anchorMax);
        rt.pivot(c.pivot);
        rt.sizeDelta(c.sizeDelta);
        rt.anchoredPosition(c.anchoredPosition);
        rects.push_back(&rt);
    }
    // Pairs rects[i] with kCases[i], so the rects must be appended in table order.
    auto check = [&](bool tall) {
        for (size_t i = 0; i < rects.size(); ++i) {
            SCOPED_TRACE(std::string(kCases[i].name) + (tall ? " at 1080 x 2400" : " at 540 x 960"));
            glm::vec4 got = WorldRect(*rects[i]), want = tall ? kCases[i].tall : kCases[i].small;
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], want[k], 1e-3f) << "component " << k;
        }
    };
    check(false);
    // The same tree follows the window after a resize, by the end of the next frame.
    Screen::SetSize(1080, 2400);
    Frame();
    check(true);
}

TEST_F(UIRectTransform, StretchedOffsetsAndNestedRectsFollowTheirParent) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = GameObject::CreateUI("Panel", &canvas.transform());
    auto& p = Rect(panel);
    p.anchorMin({0, 0});
    p.anchorMax({1, 1});
    p.offsetMin({40, 60});
    p.offsetMax({-40, -100});
    RectTransform& title = MakeRect("Title", panel, {0.5f, 1}, {0.5f, 1}, {0, -10}, {100, 50});

    // sizeDelta is offsetMax - offsetMin: -40 - 40 = -80 and -100 - 60 = -160.
    EXPECT_EQ(p.sizeDelta(), glm::vec2(-80, -160));
    EXPECT_EQ(p.offsetMin(), glm::vec2(40, 60));
    EXPECT_EQ(p.offsetMax(), glm::vec2(-40, -100));
    EXPECT_EQ(WorldRect(p), glm::vec4(20, 30, 500, 880));
    // The panel's top is at 1920 - 100 = 1820 units; the title hangs 10 below it and is 50 high,
    // so its bottom is at 1760 units, 880 pixels.
    EXPECT_EQ(WorldRect(title), glm::vec4(245, 880, 50, 25));

    Screen::SetSize(1080, 2400);
    Frame();
    EXPECT_EQ(WorldRect(p), glm::vec4(40, 60, 1000, 2240));
    EXPECT_EQ(WorldRect(title), glm::vec4(490, 2240, 100, 50));

    // Setting the local position moves the anchored position along.
    title.localPosition({0, 0, 0});
    // Local zero is the panel's centre pivot, while the title's anchor is on the top edge, half of
    // 2240 higher.
    EXPECT_EQ(title.anchoredPosition(), glm::vec2(0, -(2240 / 2.0f)));
    title.SetSizeWithCurrentAnchors(0, 300);
    EXPECT_EQ(title.rect().width, 300);
}

TEST_F(UIRectTransform, ReparentingKeepsTheWorldPositionOrTheAnchoredPosition) {
    GameObject& canvas = MakeCanvas();
    // A column on the upper left half: 400 wide, centred at canvas (200, 1440).
    RectTransform& column = MakeRect("Column", canvas, {0, 0.5f}, {0.5f, 0.5f}, {200, 480}, {400, 960});
    RectTransform& item = MakeRect("Item", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {50, 50});
    EXPECT_EQ(glm::vec2(item.position()), glm::vec2(320, 530));

    item.SetParent(&column, true);
    EXPECT_EQ(glm::vec2(item.position()), glm::vec2(320, 530));
    // The centre is at (640, 1060) units; measured from the column's centre (200, 1440) that is
    // (440, -380).
    EXPECT_EQ(item.anchoredPosition(), glm::vec2(440, -380));

    item.SetParent(&canvas.transform(), false);
    EXPECT_EQ(item.anchoredPosition(), glm::vec2(440, -380));
    // The kept offset now counts from the canvas centre: (540 + 440, 960 - 380) = (980, 580)
    // units, halved.
    EXPECT_EQ(glm::vec2(item.position()), glm::vec2(490, 290));
}

struct ScaleCase {
    glm::vec2 screen;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float scale;
};

TEST(UICanvasScaler, ScaleFactorForWindowShapes) {
    using M = CanvasScaler::ScreenMatchMode;
    // At 1080 x 2400 the width ratio is 1 and the height ratio 1.25: Expand takes the smaller,
    // Shrink the larger, and match 0.5 their geometric mean, sqrt(1.25) = 1.118034.
    const ScaleCase cases[] = {
        {{540, 960}, M::Expand, 0, 0.5f},
        {{540, 960}, M::MatchWidthOrHeight, 0.5f, 0.5f},
        {{1080, 2400}, M::Expand, 0, 1.0f},
        {{1080, 2400}, M::Shrink, 0, 1.25f},
        {{1080, 2400}, M::MatchWidthOrHeight, 0, 1.0f},
        {{1080, 2400}, M::MatchWidthOrHeight, 1, 1.25f},
        {{1080, 2400}, M::MatchWidthOrHeight, 0.5f, 1.118034f},
        {{960, 960}, M::Expand, 0, 0.5f},
        {{960, 960}, M::Shrink, 0, 0.888889f},
    };
    for (const ScaleCase& c : cases) {
        CanvasScaler s;
        s.screenMatchMode(c.mode);
        s.matchWidthOrHeight(c.match);
        EXPECT_NEAR(s.ScaleFor(c.screen), c.scale, 1e-5f)
            << c.screen.x << " x " << c.screen.y << " mode " << int(c.mode);
    }
    CanvasScaler constant;
    constant.uiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    constant.scaleFactor(2);
    EXPECT_EQ(constant.ScaleFor({540, 960}), 2.0f);
}

}  // namespace
}  // namespace lf::test
