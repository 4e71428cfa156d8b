/*
 * Builds canvases with images, collects their triangles in a UiDrawList, and checks the colours,
 * positions and areas found there, so nothing has to be rendered. Images are told apart by colour:
 * the sequence of vertex colours is the draw order, and white marks what must not appear in the
 * ordering test. Expected positions are window pixels with y pointing up, in a window of 540 x 960
 * where a canvas unit is half a pixel in the default style. Each draw is given a fresh list, so
 * results of an earlier draw cannot mix with those of the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/UiRenderHooks.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/ui/UiFixture.h"

namespace lf::test {
namespace {

// Draw order, skipping, and the shapes an image is made of, read back from the draw list.
class UICanvasDraw : public UiFixture {
protected:
    // Position and size are canvas units, measured from the parent's centre. At scale 0.5, a size
    // of {400, 200} at {0, 0} covers 200 x 100 pixels around (270, 480), that is (170, 430) to
    // (370, 530).
    Image& MakeImage(const char* name, GameObject& parent, glm::vec2 pos, glm::vec2 size, Color color) {
        RectTransform& rt = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
        Image& img = rt.gameObject().AddComponent<Image>();
        img.color(color);
        return img;
    }
    // The colour of each quad in the list, in draw order.
    static std::vector<glm::vec4> QuadColors(const UiDrawList& list) {
        // Takes one vertex in six, as a quad is two triangles with no shared vertices: 12 vertices
        // give two colours. This holds only for plain images; a sliced one would yield a colour
        // for each of its nine cells.
        std::vector<glm::vec4> out;
        for (auto& b : list.batches)
            for (size_t i = 0; i < b.vertices.size(); i += 6) out.push_back(b.vertices[i].color);
        return out;
    }
    // Sums half the absolute cross product of each triangle, so winding does not matter: (0,0),
    // (2,0), (0,2) gives 2. Triangles that overlap are counted twice, which makes an overlap show
    // up as too much area.
    static float Area(const UiBatch& b) {
        float a = 0;
        for (size_t i = 0; i + 2 < b.vertices.size(); i += 3) {
            glm::vec2 p = b.vertices[i].position, q = b.vertices[i + 1].position,
                      r = b.vertices[i + 2].position;
            a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
        }
        return a;
    }
    static std::shared_ptr<Sprite> SolidSprite(int w, int h, glm::vec4 border) {
        auto tex = std::make_shared<Texture>();
        tex->width = w, tex->height = h;
        // Four bytes per pixel, all 255, which makes the texture opaque white.
        tex->pixels.assign(size_t(w * h * 4), 255);
        return Sprite::Create(tex, border);
    }
};

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};

TEST_F(UICanvasDraw, SiblingsDrawInOrderAndSkippedOnesAreLeftOut) {
    GameObject& canvas = MakeCanvas();
    Image& back = MakeImage("Back", canvas, {0, 0}, {100, 100}, kRed);
    Image& hidden = MakeImage("Hidden", canvas, {0, 0}, {100, 100}, kWhite);
    Image& disabled = MakeImage("Disabled", canvas, {0, 0}, {100, 100}, kWhite);
    Image& front = MakeImage("Front", canvas, {0, 0}, {100, 100}, kBlue);
    // A child of a disabled image still draws; a child of an inactive object does not.
    MakeImage("UnderDisabled", disabled.gameObject(), {0, 0}, {10, 10}, kGreen);
    MakeImage("UnderHidden", hidden.gameObject(), {0, 0}, {10, 10}, kWhite);
    hidden.gameObject().SetActive(false);
    disabled.enabled(false);

    UiDrawList list;
    Canvas::DrawAll(list);
    EXPECT_EQ(list.screenSize, glm::vec2(540, 960));
    // Green comes between red and blue: an image's children are drawn right after it and before
    // its next sibling, even when the image itself is left out.
    EXPECT_EQ(QuadColors(list), (std::vector<glm::vec4>{kRed.vec(), kGreen.vec(), kBlue.vec()}));

    // The last sibling is drawn last and so ends up on top, which moves red from the front of the
    // list to its end.
    back.transform().SetAsLastSibling();
    list = UiDrawList{};
    Canvas::DrawAll(list);
    EXPECT_EQ(QuadColors(list), (std::vector<glm::vec4>{kGreen.vec(), kBlue.vec(), kRed.vec()}));
    (void)front;
}

TEST_F(UICanvasDraw, TheRenderersUiHookDrawsTheActiveScenesCanvases) {
    GameObject& canvas = MakeCanvas();
    MakeImage("A", canvas, {0, 0}, {10, 10}, kBlue);
    UiDrawList list;
    // Fill is handed neither a canvas nor a scene, so it has to find them itself. The result must
    // match what Canvas::DrawAll gives.
    UiRenderHooks::Fill(list);
    EXPECT_EQ(QuadColors(list), (std::vector<glm::vec4>{kBlue.vec()}));
    EXPECT_EQ(list.screenSize, glm::vec2(540, 960));
}

TEST_F(UICanvasDraw, HigherSortingOrderCanvasDrawsAbove) {
    // The canvas with the higher order is created first, so drawing in creation order would give
    // blue before red and fail.
    GameObject& top = MakeCanvas("Top", 5);
    GameObject& bottom = MakeCanvas("Bottom", 0);
    MakeImage("A", top, {0, 0}, {10, 10}, kBlue);
    MakeImage("B", bottom, {0, 0}, {10, 10}, kRed);
    UiDrawList list;
    Canvas::DrawAll(list);
    EXPECT_EQ(QuadColors(list), (std::vector<glm::vec4>{kRed.vec(), kBlue.vec()}));
}

TEST_F(UICanvasDraw, SlicedImageKeepsItsBordersAtArtSize) {
    GameObject& canvas = MakeCanvas();
    Image& img = MakeImage("Button", canvas, {0, 0}, {400, 200}, kWhite);
    // In the border, the second value is the lower edge and the fourth the upper one: 12 becomes 6
    // pixels at the bottom (430 to 436) and 8 becomes 4 at the top (526 to 530).
    img.sprite(SolidSprite(40, 40, {10, 12, 10, 8}));
    img.type(Image::Type::Sliced);
    UiDrawList list;
    Canvas::DrawAll(list);
    ASSERT_EQ(list.batches.size(), 1u);
    const auto& v = list.batches[0].vertices;
    // Three columns by three rows of cells, each a quad of six vertices.
    ASSERT_EQ(v.size(), 9u * 6u);
    std::vector<float> xs, ys;
    for (auto& p : v) xs.push_back(p.position.x), ys.push_back(p.position.y);
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    // Leaves only the distinct grid lines. The comparison is exact, so neighbouring cells must
    // share identical edge coordinates, or more than four values would remain.
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    // 200 x 100 window pixels at (170, 430); borders are texture pixels at 100 per unit, halved.
    EXPECT_EQ(xs, (std::vector<float>{170, 175, 365, 370}));
    EXPECT_EQ(ys, (std::vector<float>{430, 436, 526, 530}));
    EXPECT_NEAR(Area(list.batches[0]), 200 * 100, 1e-2f);

    // Squeezed below its corners, the border shrinks in proportion instead of overlapping.
    Rect(img.gameObject()).sizeDelta({400, 10});
    list = UiDrawList{};
    Canvas::DrawAll(list);
    EXPECT_NEAR(Area(list.batches[0]), 200 * 5, 1e-2f);
}

// Bounds and amount are checked together because neither fixes the shape alone: the 0.125 radial
// case has bounds of 100 x 50 = 5000 but covers a triangle of 2500.
struct FillCase {
    Image::FillMethod method;
    // The meaning depends on the method: 0 and 1 are left and right for Horizontal, bottom and top
    // for Vertical, while for Radial360 0 is the bottom, 1 the right and 2 the top.
    int origin;
    bool clockwise;
    float amount;
    glm::vec4 bounds;  // x, y, width, height of the drawn part, window pixels
};

TEST_F(UICanvasDraw, FilledImagesCoverTheirFraction) {
    using F = Image::FillMethod;
    // The image covers (170, 430) .. (370, 530) in window pixels.
    const FillCase cases[] = {
        {F::Horizontal, 0, true, 0.25f, {170, 430, 50, 100}},
        {F::Horizontal, 1, true, 0.25f, {320, 430, 50, 100}},
        {F::Vertical, 0, true, 0.5f, {170, 430, 200, 50}},
        {F::Vertical, 1, true, 0.3f, {170, 500, 200, 30}},
        {F::Radial360, 0, true, 0.25f, {170, 430, 100, 50}},   // bottom, clockwise: lower-left quarter
        {F::Radial360, 0, false, 0.25f, {270, 430, 100, 50}},  // bottom, counter-clockwise: lower-right
        {F::Radial360, 2, true, 0.5f, {270, 430, 100, 100}},   // top, clockwise: right half
        {F::Radial360, 1, true, 0.125f, {270, 430, 100, 50}},  // right, clockwise: down to the corner
        {F::Radial360, 3, true, 0.625f, {170, 430, 200, 100}},
    };
    GameObject& canvas = MakeCanvas();
    Image& img = MakeImage("Bar", canvas, {0, 0}, {400, 200}, kWhite);
    img.type(Image::Type::Filled);
    // One image serves all cases, so every case sets all four fill properties and inherits nothing
    // from the one before.
    for (const FillCase& c : cases) {
        SCOPED_TRACE("method " + std::to_string(int(c.method)) + " origin " + std::to_string(c.origin) +
                     " amount " + std::to_string(c.amount));
        img.fillMethod(c.method);
        img.fillOrigin(c.origin);
        img.fillClockwise(c.clockwise);
        img.fillAmount(c.amount);
        UiDrawList list;
        Canvas::DrawAll(list);
        ASSERT_EQ(list.batches.size(), 1u);
        // Starts from an inverted box, so the first vertex replaces both corners.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (auto& v : list.batches[0].vertices) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
        EXPECT_NEAR(lo.x, c.bounds.x, 1e-3f);
        EXPECT_NEAR(lo.y, c.bounds.y, 1e-3f);
        EXPECT_NEAR(hi.x - lo.x, c.bounds.z, 1e-3f);
        EXPECT_NEAR(hi.y - lo.y, c.bounds.w, 1e-3f);
        // Angles step in eighths here, so the covered area is the fraction itself.
        EXPECT_NEAR(Area(list.batches[0]), 200 * 100 * c.amount, 0.5f);
    }
    // An amount of zero must leave no batch at all, not a batch without vertices.
    img.fillAmount(0);
    UiDrawList empty;
    Canvas::DrawAll(empty);
    EXPECT_TRUE(empty.batches.empty());
}

TEST_F(UICanvasDraw, PixelStyleSnapsToWholePixelsAndSamplesNearest) {
    RenderSettings::style(RenderStyle::Pixel);
    GameObject& canvas = MakeCanvas();
    auto sprite = SolidSprite(24, 20, {6, 8, 6, 6});
    // At a scale of 0.5 the left edge would lie at 270 + 1.65 - 100.25 = 171.4, so whole
    // coordinates can only come from snapping.
    Image& img = MakeImage("Panel", canvas, {3.3f, 1.7f}, {401, 203}, kWhite);
    img.sprite(sprite);
    img.type(Image::Type::Sliced);
    UiDrawList list;
    Canvas::DrawAll(list);
    ASSERT_EQ(list.batches.size(), 1u);
    // Read after the draw; the test itself never sets a filter on the texture.
    EXPECT_EQ(sprite->texture->filter, Texture::Filter::Nearest);
    std::vector<float> xs;
    for (auto& v : list.batches[0].vertices) {
        EXPECT_EQ(v.position, glm::round(v.position));
        xs.push_back(v.position.x);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    // Two outer edges and two inner border lines. More than four values would mean that cells
    // sharing an edge were snapped to different pixels.
    ASSERT_EQ(xs.size(), 4u);
    // The left border is 6 art pixels at 6 window pixels each (960 / 160).
    EXPECT_EQ(xs[1] - xs[0], 36.0f);
    EXPECT_EQ(UiStyle::PixelArtScale(), 6);
}

}  // namespace
}  // namespace lf::test
