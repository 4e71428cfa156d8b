#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace lf {

class Font;

/// Whether lines break at the rect's width.
enum class HorizontalWrapMode { Wrap, Overflow };
/// Whether lines below the rect are dropped.
enum class VerticalWrapMode { Truncate, Overflow };

/// A string drawn with a TrueType font in its rect: alignment, line spacing, wrapping, and an
/// optional outline (the game's bold white text with a dark rim). Sizes are UI units per em.
/// In the pixel style it draws with the pixel font at a whole multiple of its design size.
class Text : public Graphic {
public:
    /// The string (UTF-8), default "".
    const std::string& text() const { return text_; }
    void text(std::string value);
    /// The font; nullptr uses "Fonts/DejaVuSans".
    const std::shared_ptr<Font>& font() const { return font_; }
    void font(std::shared_ptr<Font> value);
    /// Size in UI units per em, default 14.
    int fontSize() const { return fontSize_; }
    void fontSize(int value);
    /// Multiple of the font's line height between baselines, default 1.
    float lineSpacing() const { return lineSpacing_; }
    void lineSpacing(float value);
    /// Default UpperLeft.
    TextAnchor alignment() const { return alignment_; }
    void alignment(TextAnchor value);
    /// Default Wrap.
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void horizontalOverflow(HorizontalWrapMode value);
    /// Default Overflow: lines never vanish because a font runs taller than the rect.
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void verticalOverflow(VerticalWrapMode value);
    /// Draws a rim around every glyph, default false.
    bool outline() const { return outline_; }
    void outline(bool value) { outline_ = value; }
    /// Rim colour, default a dark blue-black (0.08, 0.08, 0.12).
    Color outlineColor() const { return outlineColor_; }
    void outlineColor(Color value) { outlineColor_ = value; }
    /// Rim width in UI units, default 4 (one stroke of the pixel font in the pixel style).
    float outlineWidth() const { return outlineWidth_; }
    void outlineWidth(float value) { outlineWidth_ = value; }

    /// Width of the text on one line (the widest paragraph), in UI units, from the font's
    /// metrics: computable headless.
    float preferredWidth() const;
    /// Height of the text as laid out in the current rect, in UI units.
    float preferredHeight() const;
    /// The lines as laid out in the current rect (UTF-8).
    std::vector<std::string> lines() const;
    /// The full layout in the current rect.
    const TextLayout& layout() const;
    /// The font the text draws with now (the pixel font in the pixel style), or nullptr when
    /// none can be loaded.
    Font* activeFont() const;

    void Prepare(const UiDrawContext& ctx) override;
    void Populate(UiDrawList& list, const UiDrawContext& ctx) override;

private:
    /// The size glyphs are rasterised at and the layout size it gives.
    struct Metrics {
        Font* font = nullptr;
        float size = 0;        ///< layout size, UI units per em
        int rasterPx = 1;      ///< pixels per em of the glyph bitmaps
        float pixelScale = 1;  ///< window pixels per bitmap pixel
        int outlinePx = 0;
        bool crisp = false;
    };
    Metrics ComputeMetrics(bool pixelStyle) const;
    const TextLayout& LayoutFor(const Metrics& m) const;
    void Invalidate() { layoutValid_ = false; }

    std::string text_;
    std::u32string chars_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    float lineSpacing_ = 1.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Overflow;
    bool outline_ = false;
    Color outlineColor_{0.08f, 0.08f, 0.12f, 1.0f};
    float outlineWidth_ = 4.0f;

    // The last layout and what it was made from.
    mutable TextLayout layout_;
    mutable bool layoutValid_ = false;
    mutable const Font* layoutFont_ = nullptr;
    mutable float layoutSize_ = 0;
    mutable RectTransform::Rect layoutRect_;
};

}  // namespace lf
