#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace lf {

class Font;

/// Where text sits in its rect.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// How a text's lines are broken and placed.
struct TextLayoutSettings {
    const Font* font = nullptr;
    float fontSize = 14.0f;    ///< units per em
    float lineSpacing = 1.0f;  ///< multiple of the font's line height
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       ///< break lines at the rect's width
    bool truncate = false;  ///< drop lines below the rect (the first line always stays)
};

/// One laid-out line: its characters with their pen positions.
struct TextLine {
    std::u32string chars;
    std::vector<float> x;    ///< pen position of each character from the line's origin
    float width = 0.0f;      ///< up to the end of the last visible character
    glm::vec2 origin{0.0f};  ///< start of the baseline in the rect's local space
};

/// Text broken into lines and placed in a rect.
struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0.0f;   ///< widest line
    float height = 0.0f;  ///< top of the first line to the bottom of the last
};

/// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
/// Encodes characters as UTF-8.
std::string EncodeUtf8(std::u32string_view text);

/// Line breaking and placement from the font's metrics (no rasterisation: works headless).
class TextLayouter {
public:
    /// Lays `text` out in `rect`: paragraphs at '\n', wrapped at spaces (and between CJK
    /// characters) when asked, a word wider than the rect broken between characters.
    static TextLayout Build(std::u32string_view text, const TextLayoutSettings& settings,
                            const RectTransform::Rect& rect);
    /// Width of the text on one line per paragraph: the widest paragraph.
    static float SingleLineWidth(std::u32string_view text, const Font& font, float fontSize);
    /// Height of `lines` lines: ascent + descent + (lines - 1) line steps.
    static float BlockHeight(int lines, const Font& font, float fontSize, float lineSpacing);
};

}  // namespace lf
