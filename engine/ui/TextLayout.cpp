/*
 * Breaks text into positioned lines using font metrics alone, and converts between UTF-8 and code
 * points. Build cuts the text at newlines and passes each paragraph to BreakParagraph, which fills
 * lines through LineBuilder. Build then drops lines that do not fit, measures the block and gives
 * each line its origin. Y grows upwards, so baselines descend from the top, and line widths leave
 * out trailing spaces.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace lf {

namespace {
// These characters offer a break and do not count as visible width at a line's end. The no-break
// space U+00A0 is not among them, so it holds words together.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}
// Scripts written without spaces may break between any two characters.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Builds a line incrementally: pen positions with kerning, and the width up to the last
// non-space character.
struct LineBuilder {
    const Font& font;
    float size;
    TextLine line;
    // End of the last character including spaces, so it can lie beyond line.width.
    float pen = 0.0f;

    // Kerning is added before the position is stored. With advances of 10 and kerning of -1, the
    // second character sits at 9 and the width becomes 19.
    void Push(char32_t c) {
        if (!line.chars.empty()) pen += font.Kerning(line.chars.back(), c, size);
        line.chars.push_back(c);
        line.x.push_back(pen);
        pen += font.Advance(c, size);
        if (!IsSpace(c)) line.width = pen;
    }
    // Visible width if `c` were appended.
    float WidthWith(char32_t c) const {
        // Has to mirror the arithmetic in Push, or lines would break at a different width than
        // they are given.
        float p = pen + (line.chars.empty() ? 0.0f : font.Kerning(line.chars.back(), c, size));
        return p + font.Advance(c, size);
    }
    void Reset() {
        line = TextLine{};
        pen = 0.0f;
    }
    // Restarts the line with `rest`, leading spaces dropped.
    void Restart(std::u32string_view rest) {
        // Pushing the characters again recomputes their positions from zero, without kerning
        // against the line before.
        Reset();
        size_t i = 0;
        while (i < rest.size() && IsSpace(rest[i])) ++i;
        for (; i < rest.size(); ++i) Push(rest[i]);
    }
};

// Keeps the first `count` characters minus trailing spaces. The width is copied from the whole
// line, so a caller that cuts earlier has to replace it.
TextLine Trimmed(const TextLine& l, size_t count) {
    TextLine out;
    while (count > 0 && IsSpace(l.chars[count - 1])) --count;
    out.chars = l.chars.substr(0, count);
    out.x.assign(l.x.begin(), l.x.begin() + long(count));
    out.width = l.width;
    return out;
}

// Greedy filling: each character is added until one no longer fits, then the line is cut at the
// last break. With 10-unit characters, no kerning and maxWidth 50, "abc def" overflows at "e"
// (60): "abc" is emitted with width 30, and "d" starts the next line.
void BreakParagraph(std::u32string_view para, const TextLayoutSettings& s, float maxWidth,
                    std::vector<TextLine>& out) {
    LineBuilder b{*s.font, s.fontSize, {}, 0.0f};
    size_t breakAt = 0;  // characters of the line that may end it (0: no break yet)
    float widthAtBreak = 0.0f;
    for (char32_t c : para) {
        // A space does not trigger wrapping itself; it may hang over the edge, and the stored
        // width ends at the last visible character.
        if (IsSpace(c)) {
            b.Push(c);
            breakAt = b.line.chars.size();
            widthAtBreak = b.line.width;
            continue;
        }
        // Allows a break before this character; the matching block after Push allows one behind
        // it.
        if (IsCjk(c) && !b.line.chars.empty()) {
            breakAt = b.line.chars.size();
            widthAtBreak = b.line.width;
        }
        // An empty line accepts any character, so even a rect of zero width makes progress. The
        // small tolerance absorbs float rounding.
        if (s.wrap && !b.line.chars.empty() && b.WidthWith(c) > maxWidth + 1e-3f) {
            if (breakAt > 0) {
                TextLine done = Trimmed(b.line, breakAt);
                done.width = widthAtBreak;
                std::u32string rest = b.line.chars.substr(breakAt);
                out.push_back(std::move(done));
                b.Restart(rest);
                // The carried-over part may still lack room for a wide character: with 40 units
                // carried, maxWidth 50 and c 20 wide, the carried part becomes its own line.
                if (!b.line.chars.empty() && b.WidthWith(c) > maxWidth + 1e-3f) {
                    out.push_back(Trimmed(b.line, b.line.chars.size()));
                    b.Reset();
                }
            } else {
                // One word wider than the rect: break it between characters.
                out.push_back(Trimmed(b.line, b.line.chars.size()));
                b.Reset();
            }
            // The old offset refers to the line just emitted and would cut the new one in the
            // wrong place.
            breakAt = 0;
        }
        b.Push(c);
        if (IsCjk(c)) {
            breakAt = b.line.chars.size();
            widthAtBreak = b.line.width;
        }
    }
    // Runs for an empty paragraph too, which is how blank lines keep their height.
    out.push_back(Trimmed(b.line, b.line.chars.size()));
}
}  // namespace

// A bad sequence yields one U+FFFD and skips only its first byte, so decoding picks up again at
// the next one: C3 28 gives U+FFFD and then "(".
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n;
        char32_t cp;
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        } else if ((c >> 5) == 0x6) {
            // n counts the continuation bytes and cp starts with the lead byte's payload. C3 A9
            // starts with 3, and (3 << 6) | 0x29 gives U+00E9.
            n = 1, cp = c & 0x1F;
        } else if ((c >> 4) == 0xE) {
            n = 2, cp = c & 0x0F;
        } else if ((c >> 3) == 0x1E) {
            n = 3, cp = c & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Checks that the last continuation byte exists before the loop reads any of them, so a
        // sequence cut off at the end counts as malformed.
        bool ok = i + n < s.size();
        for (size_t k = 1; ok && k <= n; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc >> 6) == 0x2;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += n + 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Treats '\n' and '\r' as Build does but does not wrap. The last paragraph has no newline after
// it, so the final max takes it in.
float TextLayouter::SingleLineWidth(std::u32string_view text, const Font& font, float fontSize) {
    float widest = 0.0f;
    LineBuilder b{font, fontSize, {}, 0.0f};
    for (char32_t c : text) {
        if (c == U'\n') {
            widest = std::max(widest, b.line.width);
            b.Reset();
        } else if (c != U'\r') {
            b.Push(c);
        }
    }
    return std::max(widest, b.line.width);
}

// Descent is a positive distance here. Ascent 11, descent 3, line height 16 and spacing 1 give 14
// + 2 * 16 = 46 for three lines.
float TextLayouter::BlockHeight(int lines, const Font& font, float fontSize, float lineSpacing) {
    if (lines <= 0) return 0.0f;
    return font.Ascent(fontSize) + font.Descent(fontSize) +
           float(lines - 1) * font.LineHeight(fontSize) * lineSpacing;
}

TextLayout TextLayouter::Build(std::u32string_view text, const TextLayoutSettings& s,
                               const RectTransform::Rect& rect) {
    TextLayout out;
    if (!s.font || text.empty()) return out;
    size_t start = 0;
    // The "<=" gives text ending in a newline one more, empty paragraph: "a\n" makes two lines.
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string_view::npos) end = text.size();
        std::u32string para(text.substr(start, end - start));
        para.erase(std::remove(para.begin(), para.end(), U'\r'), para.end());
        BreakParagraph(para, s, rect.width, out.lines);
        start = end + 1;
    }
    const Font& f = *s.font;
    const float ascent = f.Ascent(s.fontSize), descent = f.Descent(s.fontSize);
    const float step = f.LineHeight(s.fontSize) * s.lineSpacing;
    // The first line needs ascent + descent, and each further one a step. With height 50, ascent
    // 11, descent 3 and step 16, 36 / 16 = 2.25 gives 2 + 1 = 3 lines. The 1e-4 keeps an exact fit
    // from being rounded down.
    if (s.truncate && out.lines.size() > 1) {
        int fit = rect.height >= ascent + descent
                      ? int(std::floor((rect.height - ascent - descent) / step + 1e-4f)) + 1
                      : 1;
        if (size_t(fit) < out.lines.size()) out.lines.resize(size_t(std::max(1, fit)));
    }
    out.height = BlockHeight(int(out.lines.size()), f, s.fontSize, s.lineSpacing);
    // LowerCenter is 7, which gives row 2 and column 1.
    const int a = int(s.alignment);
    const int row = a / 3, col = a % 3;  // row 0 upper, 1 middle, 2 lower; col 0 left, 1 centre, 2 right
    // rect.y is the bottom edge. A block 40 high, centred in a rect from 0 to 100, has its top at
    // 50 + 20 = 70. A block taller than the rect sticks out on the side away from its anchor, or
    // on both when centred.
    float top = row == 0   ? rect.y + rect.height
                : row == 1 ? rect.y + rect.height * 0.5f + out.height * 0.5f
                           : rect.y + out.height;
    float baseline = top - ascent;
    for (TextLine& l : out.lines) {
        out.width = std::max(out.width, l.width);
        // Uses the visible width, so trailing spaces do not shift centred or right-aligned lines.
        float x = col == 0   ? rect.x
                  : col == 1 ? rect.x + (rect.width - l.width) * 0.5f
                             : rect.x + rect.width - l.width;
        l.origin = {x, baseline};
        baseline -= step;
    }
    return out;
}

}  // namespace lf
