/*
 * Checks how text is measured, wrapped, aligned and drawn, against numbers worked out from the
 * metrics of the font files. The UIText tests build a Text on a fresh object, change its settings,
 * then read back preferred sizes, lines, layout or the vertices that Canvas::DrawAll puts into a
 * UiDrawList. The UIFont tests use Font directly, without an engine, to check the glyph atlas and
 * the error for a bad file. Sizes are in canvas units until drawing, where the fixture's 540 x 960
 * window gives a scale of 0.5.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>

#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace lf::test {
namespace {

// Advance widths read from the font files (font units per em): DejaVu Sans 'M' is 1767 of
// 2048, DejaVu Sans Bold 'M' 2038 of 2048, Terminus 'M' 500 of 1000.
constexpr float kDejaVuM = 1767.0f / 2048.0f;
constexpr float kDejaVuBoldM = 2038.0f / 2048.0f;
constexpr float kTerminusM = 0.5f;

class UIText : public UiFixture {
protected:
    // Without a parent the object gets no canvas above it, so the text is measured at scale 1.
    // Tests that draw pass a canvas.
    Text& MakeText(std::string s, int size, glm::vec2 rectSize = {1000, 200}, GameObject* parent = nullptr) {
        GameObject& go =
            parent ? GameObject::CreateUI("Text", &parent->transform()) : GameObject::CreateUI("Text");
        Rect(go).sizeDelta(rectSize);
        Text& t = go.AddComponent<Text>();
        t.fontSize(size);
        t.text(std::move(s));
        return t;
    }
    // Adds a new object on each call and leaves it in place. The default rect is good enough
    // because the preferred width does not depend on it.
    float Width(const std::string& s, int size) { return MakeText(s, size).preferredWidth(); }
};

TEST_F(UIText, PreferredWidthComesFromTheFontsMetrics) {
    // 10 * 0.8628 * 30 is about 258.84, and size 60 gives exactly twice that: advances are not
    // rounded to whole pixels.
    EXPECT_NEAR(Width("MMMMMMMMMM", 30), 10 * kDejaVuM * 30, 1e-3f);
    EXPECT_NEAR(Width("MMMMMMMMMM", 60), 10 * kDejaVuM * 60, 1e-3f);
    Text& bold = MakeText("MMMM", 30);
    // The font changes after the text was set, so the width has to follow: about 119.41 instead of
    // 103.54 for the regular face.
    bold.font(Resources::Load<Font>("Fonts/DejaVuSans-Bold"));
    EXPECT_NEAR(bold.preferredWidth(), 4 * kDejaVuBoldM * 30, 1e-3f);
    // Kerning pulls "AV" together; trailing spaces do not count, inner ones do.
    EXPECT_LT(Width("AV", 40), Width("A", 40) + Width("V", 40) - 1.0f);
    EXPECT_EQ(Width("MM  ", 30), Width("MM", 30));
    EXPECT_GT(Width("M M", 30), Width("MM", 30));
    // One line per paragraph: the widest one counts.
    EXPECT_NEAR(Width("M\nMMM\nMM", 30), 3 * kDejaVuM * 30, 1e-3f);
    EXPECT_EQ(Width("", 30), 0.0f);
}

TEST_F(UIText, ToastWidthIsStableAtAnySizeOfWindowOrRect) {
    // Toasts are sized from this: font size 30, line spacing 1.
    GameObject& canvas = MakeCanvas();
    // The rect is only 100 wide, less than the lower bound of 150 below, so a width clamped to the
    // rect would fail.
    Text& toast = MakeText("Not enough gold!", 30, {100, 50}, &canvas);
    toast.lineSpacing(1);
    const float w = toast.preferredWidth();
    EXPECT_GT(w, 30.0f * 5);
    // The text has 16 characters, each narrower than one em on average, hence less than 480.
    EXPECT_LT(w, 30.0f * 16);
    EXPECT_EQ(toast.preferredWidth(), w);
    Rect(toast.gameObject()).sizeDelta({900, 50});
    // Expand takes the smaller ratio, min(1080 / 1080, 2400 / 1920) = 1, so the canvas scale
    // doubles from 0.5. The frame lets the canvas take up the new size before the width is read
    // again.
    Screen::SetSize(1080, 2400);
    Frame();
    EXPECT_EQ(toast.preferredWidth(), w);
    EXPECT_EQ(Width("Not enough gold!", 30), w);
    // One line is ascent plus descent: (1901 + 483) / 2048 em for DejaVu Sans.
    EXPECT_NEAR(toast.preferredHeight(), 30.0f * 2384 / 2048, 1e-3f);
}

TEST_F(UIText, WrapsAtSpacesWithinTheRectWidth) {
    const std::string words = "one two three four five six seven";
    const float firstLine = Width("one two three", 30);
    // One unit of slack keeps a rounding difference from pushing "three" to the next line.
    Text& t = MakeText(words, 30, {firstLine + 1.0f, 400});
    auto lines = t.lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "one two three");
    std::string joined;
    for (auto& l : lines) {
        EXPECT_LE(Width(l, 30), firstLine + 1.0f) << l;
        // A wrap swallows the space it breaks at, so putting one space back between lines must
        // restore the text.
        joined += (joined.empty() ? "" : " ") + l;
    }
    EXPECT_EQ(joined, words);
    // Each line is as full as it can be: the next word would not have fitted.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        // On a line of one word find gives npos, and substr then takes the whole line.
        std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
        EXPECT_GT(Width(lines[i] + " " + next, 30), firstLine + 1.0f) << lines[i];
    }
    // Lines step by the font's line height times the spacing.
    t.lineSpacing(1.5f);
    const auto& lay = t.layout();
    // Y points up, so the first line has the larger origin: the step is 34.92 * 1.5, about 52.38.
    EXPECT_NEAR(lay.lines[0].origin.y - lay.lines[1].origin.y, 30.0f * 2384 / 2048 * 1.5f, 1e-3f);
    // The first line counts at its plain height and only later ones carry the spacing: three lines
    // give 34.92 * (1 + 1.5 * 2), about 139.69.
    EXPECT_NEAR(t.preferredHeight(), 30.0f * 2384 / 2048 * (1 + 1.5f * float(lines.size() - 1)), 1e-2f);
}

TEST_F(UIText, BreaksOverlongWordsAndKeepsParagraphs) {
    const float ten = Width("abcdefghij", 30);
    // Half a unit is less than the next letter needs, so exactly ten letters fit.
    Text& t = MakeText("abcdefghijklmnopqrstuvwxyz", 30, {ten + 0.5f, 400});
    auto lines = t.lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "abcdefghij");
    // Joined without a separator: a break inside a word adds no hyphen and loses no letter.
    EXPECT_EQ(std::accumulate(lines.begin(), lines.end(), std::string()), "abcdefghijklmnopqrstuvwxyz");

    t.text("first\n\nthird");
    t.horizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(t.lines(), (std::vector<std::string>{"first", "", "third"}));
    Rect(t.gameObject()).sizeDelta({10, 400});
    EXPECT_EQ(t.lines().size(), 3u);  // overflow never wraps
    t.verticalOverflow(VerticalWrapMode::Truncate);
    // A height of 40 holds one line of 34.92 with about 5 left over, so the following lines are
    // dropped whole, not cut.
    Rect(t.gameObject()).sizeDelta({10, 40});
    EXPECT_EQ(t.lines(), (std::vector<std::string>{"first"}));
}

TEST_F(UIText, AlignmentPlacesTheBlockInTheRect) {
    Text& t = MakeText("MM", 30, {400, 200});
    const float w = t.preferredWidth(), h = t.preferredHeight();
    Font* f = t.activeFont();
    ASSERT_NE(f, nullptr);
    const float ascent = f->Ascent(30);
    // The rect spans (-200, -100) .. (200, 100) around its pivot.
    const float xs[3] = {-200, -w / 2, 200 - w};
    const float tops[3] = {100, h / 2, -100 + h};
    // Anchors run row by row: a % 3 picks left, centre or right and a / 3 picks top, middle or
    // bottom. For a = 5 that is x = 200 - w and top = h / 2.
    for (int a = 0; a < 9; ++a) {
        t.alignment(TextAnchor(a));
        const TextLine& l = t.layout().lines.at(0);
        EXPECT_NEAR(l.origin.x, xs[a % 3], 1e-3f) << "alignment " << a;
        // The origin lies on the baseline, so the ascent is added to reach the top of the line.
        EXPECT_NEAR(l.origin.y + ascent, tops[a / 3], 1e-3f) << "alignment " << a;
    }
}

TEST_F(UIText, DrawsGlyphQuadsFromItsAtlasWithTheOutlineBelow) {
    GameObject& canvas = MakeCanvas();
    Text& t = MakeText("Hi yo", 60, {800, 200}, &canvas);
    t.color(Color::White());
    UiDrawList plain;
    Canvas::DrawAll(plain);
    ASSERT_EQ(plain.batches.size(), 1u);
    EXPECT_EQ(plain.batches[0].vertices.size(), 4u * 6u);  // four glyphs, the space draws nothing
    const Texture* atlas = plain.batches[0].texture;
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->filter, Texture::Filter::Linear);
    EXPECT_EQ(size_t(atlas->width) * size_t(atlas->height) * 4, atlas->pixels.size());
    for (auto& v : plain.batches[0].vertices) {
        EXPECT_EQ(v.position, glm::round(v.position));  // unrotated text sits on whole pixels
        EXPECT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1);
    }
    // Glyph coverage is in the atlas where the quads point.
    const auto& q = plain.batches[0].vertices;
    // Corners 0 and 2 of a quad are opposite, so their mean is the centre of 'H', near its
    // crossbar. The search covers 7 x 7 texels because the bar need not lie exactly there.
    glm::vec2 mid = (q[0].uv + q[2].uv) * 0.5f * glm::vec2(atlas->width, atlas->height);
    bool inked = false;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            size_t px = size_t(int(mid.y) + dy) * size_t(atlas->width) + size_t(int(mid.x) + dx);
            // Texels are four bytes, and the coverage is read from the last one, alpha.
            inked |= atlas->pixels[px * 4 + 3] > 128;
        }
    EXPECT_TRUE(inked);

    t.outline(true);
    t.outlineColor(Color::Black());
    UiDrawList outlined;
    Canvas::DrawAll(outlined);
    ASSERT_EQ(outlined.batches.size(), 1u);
    const auto& v = outlined.batches[0].vertices;
    // One outline quad per glyph, then one fill quad per glyph. All outlines come first in the
    // batch, so no outline covers a neighbour's fill.
    ASSERT_EQ(v.size(), 8u * 6u);
    EXPECT_EQ(v[0].color, Color::Black().vec());
    EXPECT_EQ(v.back().color, Color::White().vec());
    // The rim of 'H' reaches 2 window pixels (4 units at scale 0.5) beyond its fill.
    EXPECT_EQ(v[0].position.x, v[4 * 6].position.x - 2);
}

TEST_F(UIText, PixelStyleUsesThePixelFontAtWholeScales) {
    RenderSettings::style(RenderStyle::Pixel);
    GameObject& canvas = MakeCanvas();
    // 120 units at scale 0.5 are 60 window pixels: the nearest whole multiple of the pixel
    // font's 32 is 64.
    Text& t = MakeText("MMMM", 120, {800, 200}, &canvas);
    // 4 * 0.5 * 64 is 128 window pixels, divided by the scale 0.5 makes 256 units.
    EXPECT_NEAR(t.preferredWidth(), 4 * kTerminusM * 64 / 0.5f, 1e-3f);
    UiDrawList list;
    Canvas::DrawAll(list);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture->filter, Texture::Filter::Nearest);
    const auto& v = list.batches[0].vertices;
    ASSERT_EQ(v.size(), 4u * 6u);
    // At 64 pixels each pixel of the 32-pixel font covers 2 x 2 window pixels, so both sides of a
    // quad must be even.
    for (size_t i = 0; i < v.size(); i += 6) {
        glm::vec2 size = v[i + 2].position - v[i].position;
        EXPECT_EQ(std::fmod(size.x, 2.0f), 0.0f);
        EXPECT_EQ(std::fmod(size.y, 2.0f), 0.0f);
        EXPECT_EQ(v[i].position, glm::round(v[i].position));
    }
    // Glyph pixels are either inked or empty: no soft edges.
    const Texture& atlas = *list.batches[0].texture;
    for (size_t i = 3; i < atlas.pixels.size(); i += 4)
        ASSERT_TRUE(atlas.pixels[i] == 0 || atlas.pixels[i] == 255);
}

TEST(UIFont, AtlasGrowsAndKeepsEarlierGlyphs) {
    Resources::SetContentRoot(LF_CONTENT_DIR);  // a fresh cache: a font with an empty atlas
    auto font = Resources::Load<Font>("Fonts/DejaVuSans");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name(), "DejaVuSans");
    // Kept as a copy, so it still holds the original place and size after the atlas has grown.
    Font::Glyph first = font->GetGlyph(U'A', 48, 0, false);
    // A reference to the live texture: its width, height and pixels are read again after the
    // growth, which is why the starting size is copied below.
    const Texture& atlas = font->atlas(false);
    std::vector<uint8_t> firstInk;
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x)
            firstInk.push_back(
                atlas.pixels[(size_t(first.y + y) * size_t(atlas.width) + size_t(first.x + x)) * 4 + 3]);
    const int startWidth = atlas.width, startHeight = atlas.height;
    // These 94 characters at size 120 need more room than the atlas has at the start.
    for (char32_t c = U'!'; c <= U'~'; ++c) font->GetGlyph(c, 120, 0, false);
    EXPECT_GT(atlas.width * atlas.height, startWidth * startHeight);
    EXPECT_EQ(font->GetGlyph(U'A', 48, 0, false).x, first.x);
    // The row stride is taken from the current atlas width, since growth may have changed it. The
    // glyph's own x and y must still point at the same ink.
    size_t i = 0;
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x)
            ASSERT_EQ(atlas.pixels[(size_t(first.y + y) * size_t(atlas.width) + size_t(first.x + x)) * 4 + 3],
                      firstInk[i++]);
}

TEST(UIFont, BadFontFileNamesTheFile) {
    auto dir = std::filesystem::temp_directory_path() / "lf_font_test";
    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "Broken.ttf") << "not a font"; }
    try {
        // The stream that wrote the file was a temporary, so the file is complete and closed
        // before it is read here.
        Font::LoadFile(dir / "Broken.ttf");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        // The folder differs between machines, so only the file name is looked for, while the
        // message must match exactly.
        EXPECT_NE(e.file().find("Broken.ttf"), std::string::npos);
        EXPECT_EQ(e.message(), "not a TrueType font");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lf::test
