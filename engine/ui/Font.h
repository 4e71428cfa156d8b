#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace lf {

class Texture;

/// A TrueType font (".ttf"), read with FreeType (every read bounds-checked; every outline is
/// read once at load, so a damaged file is a ContentError then). Metrics come straight from
/// the font file, so text layout works headless; glyph bitmaps are rasterised on demand into
/// atlas textures that grow as needed.
/// Sizes are in pixels (or UI units) per em.
class Font : public Asset {
public:
    /// A glyph's place in an atlas and where its bitmap sits against the pen.
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;  ///< atlas pixels (lower-left corner, size)
        float left = 0,
              bottom = 0;  ///< bitmap's lower-left corner from the pen on the baseline, pixels, y up
    };

    Font(std::vector<uint8_t> data, std::string file);
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Reads a TrueType file; throws ContentError naming it when it is not one or is damaged.
    static std::shared_ptr<Font> LoadFile(const std::filesystem::path& file);

    /// The font's name: its file name without extension ("DejaVuSans-Bold").
    std::string name() const;
    /// Height above the baseline at `size`, positive.
    float Ascent(float size) const;
    /// Depth below the baseline at `size`, positive.
    float Descent(float size) const;
    /// Baseline to baseline distance at `size` (ascent + descent + line gap).
    float LineHeight(float size) const;
    /// Horizontal advance of a character at `size`.
    float Advance(char32_t c, float size) const;
    /// Kerning between two characters at `size` (added to the first one's advance).
    float Kerning(char32_t a, char32_t b, float size) const;
    /// True when the font has a glyph for the character.
    bool HasGlyph(char32_t c) const;

    /// The glyph of `c` at `pixelSize` pixels per em, grown by `outline` pixels on every side
    /// when asked, rasterised now if needed. `crisp` glyphs are hard-edged (pixel font) and live
    /// in a nearest-filtered atlas.
    const Glyph& GetGlyph(char32_t c, int pixelSize, int outline, bool crisp);
    /// The atlas holding glyphs of one kind.
    Texture& atlas(bool crisp);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lf
