/*
 * Turns a string and its style settings into glyph quads. Setters that affect layout store their
 * value and mark the cached layout stale, while the outline setters leave it alone because line
 * breaking ignores the rim. Prepare and Populate each derive Metrics from the draw context and
 * take the lines from LayoutFor, which rebuilds only when something changed. Prepare requests the
 * glyph bitmaps, and Populate then looks up the same ones and emits their quads.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiStyle.h"

namespace lf {

namespace {
// The numbers have to follow the enum's order, since TextLayouter::Build gets the row from value /
// 3 and the column from value % 3.
const bool kEnums = RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                                            {"UpperCenter", 1},
                                                            {"UpperRight", 2},
                                                            {"MiddleLeft", 3},
                                                            {"MiddleCenter", 4},
                                                            {"MiddleRight", 5},
                                                            {"LowerLeft", 6},
                                                            {"LowerCenter", 7},
                                                            {"LowerRight", 8}}) &&
                    RegisterEnum<HorizontalWrapMode>("HorizontalWrapMode", {{"Wrap", 0}, {"Overflow", 1}}) &&
                    RegisterEnum<VerticalWrapMode>("VerticalWrapMode", {{"Truncate", 0}, {"Overflow", 1}});

const auto reg =
    Register<Text>("Text")
        .Base<Graphic>()
        .Property<std::string>("text", &Text::text, &Text::text)
        .Property<std::shared_ptr<Font>>("font", &Text::font, &Text::font)
        .Property<int>("fontSize", &Text::fontSize, &Text::fontSize)
        .Property<float>("lineSpacing", &Text::lineSpacing, &Text::lineSpacing)
        .Property<TextAnchor>("alignment", &Text::alignment, &Text::alignment)
        .Property<HorizontalWrapMode>("horizontalOverflow", &Text::horizontalOverflow,
                                      &Text::horizontalOverflow)
        .Property<VerticalWrapMode>("verticalOverflow", &Text::verticalOverflow, &Text::verticalOverflow)
        .Property<bool>("outline", &Text::outline, &Text::outline)
        .Property<Color>("outlineColor", &Text::outlineColor, &Text::outlineColor)
        .Property<float>("outlineWidth", &Text::outlineWidth, &Text::outlineWidth);

constexpr const char* kDefaultFont = "Fonts/DejaVuSans";

// Lengths of the matrix's first two columns, so rotation does not change the result. The lower
// bound keeps later divisions finite when an object is scaled to zero.
glm::vec2 WorldScale(const Transform& t) {
    const glm::mat4& m = t.localToWorldMatrix();
    return glm::max(glm::vec2(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1]))), glm::vec2(1e-6f));
}

// Turns a load failure into a log entry and nullptr, so callers have to test the result. The
// returned pointer does not own the font.
Font* LoadFont(const char* path) {
    try {
        return Resources::Load<Font>(path).get();
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Text: cannot load font '{}': {}", path, e.what()));
        return nullptr;
    }
}
}  // namespace

// Decoding happens once here, so layout and drawing work on whole characters. Setting an equal
// string returns early and keeps the cached layout.
void Text::text(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    chars_ = DecodeUtf8(text_);
    Invalidate();
}
void Text::font(std::shared_ptr<Font> value) {
    font_ = std::move(value);
    Invalidate();
}
void Text::fontSize(int value) {
    // Zero and negative sizes become 1, which keeps later divisions by the size valid.
    fontSize_ = std::max(1, value);
    Invalidate();
}
void Text::lineSpacing(float value) {
    lineSpacing_ = value;
    Invalidate();
}
void Text::alignment(TextAnchor value) {
    alignment_ = value;
    Invalidate();
}
void Text::horizontalOverflow(HorizontalWrapMode value) {
    horizontalOverflow_ = value;
    Invalidate();
}
void Text::verticalOverflow(VerticalWrapMode value) {
    verticalOverflow_ = value;
    Invalidate();
}

// Follows the same order of choice as ComputeMetrics, so the two have to change together. If the
// pixel font fails to load, the ordinary choice still applies.
Font* Text::activeFont() const {
    if (UiStyle::PixelStyle())
        if (Font* f = LoadFont(UiStyle::PixelFontPath())) return f;
    return font_ ? font_.get() : LoadFont(kDefaultFont);
}

// Chooses the font and relates three sizes: layout units, bitmap pixels and window pixels. The
// font can still be null on return, and callers check for that.
Text::Metrics Text::ComputeMetrics(bool pixelStyle) const {
    Metrics m;
    const float scale = WorldScale(transform()).y;
    if (pixelStyle) m.font = LoadFont(UiStyle::PixelFontPath());
    // If the design size were 10, a fontSize of 14 at scale 2 would ask for 28 pixels: 2.8 rounds
    // to k = 3, so glyphs cover 30 pixels and the layout size is 15 units.
    if (m.font) {
        // The pixel font only looks right at whole multiples of its design size.
        const int k =
            std::max(1, int(std::lround(float(fontSize_) * scale / float(UiStyle::kPixelFontSize))));
        m.rasterPx = UiStyle::kPixelFontSize;
        m.pixelScale = float(k);
        // Converts the rounded pixel size back to UI units, so lines are broken by the size really
        // drawn and not by fontSize_.
        m.size = float(UiStyle::kPixelFontSize * k) / scale;
        m.outlinePx = outline_ ? UiStyle::kPixelFontStroke : 0;
        m.crisp = true;
        return m;
    }
    // Also reached in the pixel style when its font could not be loaded.
    m.font = font_ ? font_.get() : LoadFont(kDefaultFont);
    const float px = float(fontSize_) * scale;
    m.rasterPx = std::max(1, int(std::lround(px)));
    // Makes up for rounding the raster size: 14 units at scale 1.6 need 22.4 pixels, the bitmap
    // gets 22, and each bitmap pixel is stretched by about 1.018.
    m.pixelScale = px / float(m.rasterPx);
    m.size = float(fontSize_);
    // Converts UI units to window pixels, then to bitmap pixels. The minimum of 1 keeps the rim at
    // small scales, where 4 units at 0.1 would round to 0.
    m.outlinePx = outline_ ? std::max(1, int(std::lround(outlineWidth_ * scale / m.pixelScale))) : 0;
    return m;
}

// Font, size and rect are compared here; every other layout input has to call Invalidate from its
// setter. The result refers to the single cached layout, so a later rebuild overwrites what an
// earlier caller holds.
const TextLayout& Text::LayoutFor(const Metrics& m) const {
    auto* rt = dynamic_cast<const RectTransform*>(&transform());
    RectTransform::Rect r = rt ? rt->rect() : RectTransform::Rect{};
    bool same = layoutValid_ && layoutFont_ == m.font && layoutSize_ == m.size && r.x == layoutRect_.x &&
                r.y == layoutRect_.y && r.width == layoutRect_.width && r.height == layoutRect_.height;
    if (same) return layout_;
    TextLayoutSettings s;
    s.font = m.font;
    s.fontSize = m.size;
    s.lineSpacing = lineSpacing_;
    s.alignment = alignment_;
    // Without a RectTransform there is no real width to break at, so wrapping is off.
    s.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap && rt;
    s.truncate = verticalOverflow_ == VerticalWrapMode::Truncate;
    layout_ = m.font ? TextLayouter::Build(chars_, s, r) : TextLayout{};
    layoutValid_ = true;
    layoutFont_ = m.font;
    layoutSize_ = m.size;
    layoutRect_ = r;
    return layout_;
}

const TextLayout& Text::layout() const {
    return LayoutFor(ComputeMetrics(UiStyle::PixelStyle()));
}

// Measures without the cached layout, so the rect and the wrap mode have no influence. It uses
// m.size because the pixel style may change the size.
float Text::preferredWidth() const {
    Metrics m = ComputeMetrics(UiStyle::PixelStyle());
    return m.font ? TextLayouter::SingleLineWidth(chars_, *m.font, m.size) : 0.0f;
}

// Depends on the current rect: wrapping in a narrower rect can add lines, and truncation can
// remove them.
float Text::preferredHeight() const {
    return layout().height;
}

std::vector<std::string> Text::lines() const {
    std::vector<std::string> out;
    for (const TextLine& l : layout().lines) out.push_back(EncodeUtf8(l.chars));
    return out;
}

// The GetGlyph arguments have to match those in Populate, which reads the atlas size before its
// own lookups.
void Text::Prepare(const UiDrawContext& ctx) {
    Metrics m = ComputeMetrics(ctx.pixelStyle);
    if (!m.font) return;
    for (const TextLine& l : LayoutFor(m).lines)
        for (char32_t c : l.chars) {
            // Rim and fill are separate bitmaps, so an outlined character needs two requests.
            if (m.outlinePx > 0) m.font->GetGlyph(c, m.rasterPx, m.outlinePx, m.crisp);
            m.font->GetGlyph(c, m.rasterPx, 0, m.crisp);
        }
}

void Text::Populate(UiDrawList& list, const UiDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    Metrics m = ComputeMetrics(ctx.pixelStyle);
    if (!rt || !m.font || chars_.empty()) return;
    const TextLayout& lay = LayoutFor(m);
    Texture& atlas = m.font->atlas(m.crisp);
    const glm::vec2 atlasSize(atlas.width, atlas.height);
    const glm::mat4& world = rt->localToWorldMatrix();
    // Unrotated text puts every glyph on whole window pixels: crisp at any position.
    const bool upright =
        std::abs(world[0][1]) < 1e-5f && std::abs(world[1][0]) < 1e-5f && world[0][0] > 0 && world[1][1] > 0;
    // Window pixels per bitmap pixel divided by window pixels per unit: a pixelScale of 3 at scale
    // 2 gives 1.5 units. Only the branch for text that is not upright needs it.
    const glm::vec2 unitsPerBitmapPx = m.pixelScale / WorldScale(*rt);
    // Draws all lines once in one colour; outlinePx selects the rim or the fill bitmaps. A fully
    // transparent colour adds nothing to the list.
    auto pass = [&](int outlinePx, glm::vec4 color) {
        if (color.a <= 0.0f) return;
        UiMesh mesh(list, &atlas, world, color, false);
        for (const TextLine& l : lay.lines)
            for (size_t i = 0; i < l.chars.size(); ++i) {
                const Font::Glyph& g = m.font->GetGlyph(l.chars[i], m.rasterPx, outlinePx, m.crisp);
                // The gap of a glyph without a bitmap is already part of the pen positions in l.x.
                if (g.width == 0) continue;
                const glm::vec2 pen = l.origin + glm::vec2(l.x[i], 0.0f);
                const glm::vec2 size(g.width, g.height);
                glm::vec2 c[4];
                if (upright) {
                    // Only the pen is rounded; the glyph's offset is then added in window pixels.
                    // A pen at x = 10.4 with left = 1 and pixelScale 2 starts the quad at 10 + 2 =
                    // 12.
                    glm::vec2 p = glm::round(glm::vec2(world * glm::vec4(pen, 0.0f, 1.0f)));
                    glm::vec2 lo = p + glm::vec2(g.left, g.bottom) * m.pixelScale,
                              hi = lo + size * m.pixelScale;
                    c[0] = lo, c[1] = {lo.x, hi.y}, c[2] = hi, c[3] = {hi.x, lo.y};
                } else {
                    // The corners are built in local space and transformed one by one, so the quad
                    // turns with the text.
                    glm::vec2 lo = pen + glm::vec2(g.left, g.bottom) * unitsPerBitmapPx;
                    glm::vec2 hi = lo + size * unitsPerBitmapPx;
                    const glm::vec2 local[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
                    for (int k = 0; k < 4; ++k) c[k] = glm::vec2(world * glm::vec4(local[k], 0.0f, 1.0f));
                }
                mesh.WorldQuad(c, glm::vec2(g.x, g.y) / atlasSize,
                               glm::vec2(g.x + g.width, g.y + g.height) / atlasSize);
            }
    };
    const glm::vec4 fill = drawColor();
    if (m.outlinePx > 0) {
        // Multiplying by the text colour's alpha as well makes the rim fade together with the
        // fill.
        glm::vec4 rim = outlineColor_.vec() * tint().vec();
        rim.a *= color().a;
        pass(m.outlinePx, rim);
    }
    // Added after the rim so that the fill lies on top of it.
    pass(0, fill);
}

}  // namespace lf
