#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unordered_map>

#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/UiLoaders.h"

namespace lf {

namespace {
uint64_t GlyphKey(char32_t c, int size, int outline, bool crisp) {
    return uint64_t(c) | (uint64_t(std::min(size, 0xFFFF)) << 21) |
           (uint64_t(std::min(outline, 0xFF)) << 37) | (uint64_t(crisp) << 45);
}

// Grows the coverage by `r` pixels: a soft disc for smooth text, whole pixels (a square) for
// crisp text, which keeps the pixel font's outline on its grid.
std::vector<uint8_t> Dilate(const std::vector<uint8_t>& a, int w, int h, int r, bool crisp) {
    std::vector<uint8_t> out(a.size(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float best = 0.0f;
            for (int dy = -r; dy <= r && best < 255.0f; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    float v = a[size_t(sy) * size_t(w) + size_t(sx)];
                    if (!crisp)
                        v *= std::clamp(float(r) + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
                    best = std::max(best, v);
                }
            out[size_t(y) * size_t(w) + size_t(x)] = uint8_t(best);
        }
    return out;
}

uint32_t Be32(const std::vector<uint8_t>& d, size_t at) {
    return uint32_t(d[at]) << 24 | uint32_t(d[at + 1]) << 16 | uint32_t(d[at + 2]) << 8 | uint32_t(d[at + 3]);
}

// A table's four-letter name, printable whatever the file holds.
std::string Tag(const uint8_t* p) {
    std::string t(4, '?');
    for (int i = 0; i < 4; ++i)
        if (p[i] >= 32 && p[i] < 127) t[size_t(i)] = char(p[i]);
    return t;
}

// FreeType opens a font whose optional tables are cut off and does without them; a file that
// lost its end is damaged all the same, so every table must lie inside the file.
void CheckTableDirectory(const std::vector<uint8_t>& d, const std::string& file) {
    if (d.size() < 12) throw ContentError(file, "", "not a TrueType font");
    const uint32_t tag = Be32(d, 0);
    if (tag == 0x74746366) return;  // "ttcf", a collection: FreeType checks each font
    if (tag != 0x00010000 && tag != 0x74727565 && tag != 0x4F54544F)  // 1.0, "true", "OTTO"
        throw ContentError(file, "", "not a TrueType font");
    const size_t tables = size_t(d[4]) << 8 | d[5];
    if (12 + 16 * tables > d.size())
        throw ContentError(file, "", "damaged font: the table directory is cut off");
    for (size_t i = 0; i < tables; ++i) {
        const size_t rec = 12 + 16 * i;
        const uint64_t offset = Be32(d, rec + 8), length = Be32(d, rec + 12);
        if (offset + length > d.size())
            throw ContentError(
                file, "",
                fmt::format("damaged font: table '{}' runs past the end of the file ({} of {} bytes)",
                            Tag(&d[rec]), offset + length, d.size()));
    }
}

// One FreeType library for the process: fonts are loaded and drawn on the main thread.
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l)) throw std::runtime_error("FreeType cannot start");
        return l;
    }();
    return lib;
}
}  // namespace

struct Font::Impl {
    std::vector<uint8_t> data;  // FreeType reads the face from this memory for its whole life
    std::string file;
    FT_Face face = nullptr;
    int ascent = 0, descent = 0, lineGap = 0;
    float unitsPerEm = 1000.0f;
    int pixelSize = 0;  // the size the face is set to
    mutable std::unordered_map<char32_t, int> glyphIndex;
    mutable std::unordered_map<char32_t, int> advance;  // font units
    std::unordered_map<uint64_t, Glyph> glyphs[2];      // smooth, crisp
    std::unique_ptr<FontAtlas> atlases[2];

    ~Impl() {
        if (face) FT_Done_Face(face);
    }
    int Index(char32_t c) const {
        auto it = glyphIndex.find(c);
        if (it != glyphIndex.end()) return it->second;
        int g = int(FT_Get_Char_Index(face, FT_ULong(c)));
        glyphIndex.emplace(c, g);
        return g;
    }
    float Scale(float size) const { return size / unitsPerEm; }
    FontAtlas& Atlas(bool crisp) {
        auto& a = atlases[crisp ? 1 : 0];
        if (!a) a = std::make_unique<FontAtlas>(crisp ? Texture::Filter::Nearest : Texture::Filter::Linear);
        return *a;
    }
    Glyph Rasterise(char32_t c, int pixelSize, int outline, bool crisp);
};

Font::Glyph Font::Impl::Rasterise(char32_t c, int size, int outline, bool crisp) {
    Glyph g;
    const int index = Index(c);
    if (pixelSize != size) {
        if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(size))) return g;
        pixelSize = size;
    }
    // Outlines unhinted, as drawn at design time: the pixel font's look comes from its outline
    // at the sizes the pixel set uses, thresholded below, not from embedded bitmaps.
    if (FT_Load_Glyph(face, FT_UInt(index), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL)) {
        Log::Error(fmt::format("Font '{}': glyph {} of U+{:04X} cannot be drawn", file, index, uint32_t(c)));
        return g;
    }
    const FT_Bitmap& bm = face->glyph->bitmap;
    if (bm.width == 0 || bm.rows == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) return g;  // a space
    const int pad = outline + 1;
    const int gw = int(bm.width), gh = int(bm.rows), w = gw + 2 * pad, h = gh + 2 * pad;
    std::vector<uint8_t> cov(size_t(w) * size_t(h), 0);
    for (int row = 0; row < gh; ++row) {
        const uint8_t* src = bm.buffer + ptrdiff_t(row) * bm.pitch;
        std::memcpy(&cov[size_t(row + pad) * size_t(w) + size_t(pad)], src, size_t(gw));
    }
    if (crisp)
        for (auto& v : cov) v = v >= 128 ? 255 : 0;
    if (outline > 0) cov = Dilate(cov, w, h, outline, crisp);
    g.width = w, g.height = h;
    g.left = float(face->glyph->bitmap_left - pad);
    g.bottom = float(face->glyph->bitmap_top - gh - pad);
    FontAtlas& atlas = Atlas(crisp);
    if (!atlas.Add(w, h, cov.data(), g.x, g.y)) {
        // Only a frame needing more glyphs than the largest atlas holds gets here: start over.
        Log::Warning(fmt::format("Font '{}': glyph atlas full, clearing it", file));
        atlas.Clear();
        glyphs[crisp ? 1 : 0].clear();
        if (!atlas.Add(w, h, cov.data(), g.x, g.y)) g = Glyph{};
    }
    return g;
}

Font::Font(std::vector<uint8_t> data, std::string file) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.data = std::move(data);
    m.file = std::move(file);
    CheckTableDirectory(m.data, m.file);
    if (m.data.empty() || FT_New_Memory_Face(Library(), m.data.data(), FT_Long(m.data.size()), 0, &m.face))
        throw ContentError(m.file, "", "not a TrueType font");
    if (!FT_IS_SCALABLE(m.face) || m.face->units_per_EM == 0)
        throw ContentError(m.file, "", "not a TrueType font with outlines");
    // FreeType checks every read against the file's size, but reads glyphs only when asked:
    // read every outline now, so a damaged font is a content error at load, not a gap in a label.
    for (FT_Long g = 0; g < m.face->num_glyphs; ++g)
        if (FT_Error err = FT_Load_Glyph(m.face, FT_UInt(g), FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP))
            throw ContentError(
                m.file, "",
                fmt::format("damaged font: glyph {} of {} cannot be read ({})", g, m.face->num_glyphs,
                            FT_Error_String(err) ? FT_Error_String(err) : std::to_string(err)));
    // The horizontal header's metrics, as the font's designer set them for line layout.
    if (auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(m.face, FT_SFNT_HHEA))) {
        m.ascent = hhea->Ascender, m.descent = hhea->Descender, m.lineGap = hhea->Line_Gap;
    } else {
        m.ascent = m.face->ascender, m.descent = m.face->descender;
        m.lineGap = m.face->height - m.face->ascender + m.face->descender;
    }
    m.unitsPerEm = float(m.face->units_per_EM);
}

Font::~Font() = default;

std::shared_ptr<Font> Font::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string name = Resources::DisplayName(file);
    if (!in) throw ContentError(name, "", "cannot open the file");
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return std::make_shared<Font>(std::move(data), name);
}

std::string Font::name() const {
    std::filesystem::path p(resourcePath().empty() ? impl_->file : resourcePath());
    return p.stem().string();
}

float Font::Ascent(float size) const {
    return float(impl_->ascent) * impl_->Scale(size);
}
float Font::Descent(float size) const {
    return float(-impl_->descent) * impl_->Scale(size);
}
float Font::LineHeight(float size) const {
    return float(impl_->ascent - impl_->descent + impl_->lineGap) * impl_->Scale(size);
}

float Font::Advance(char32_t c, float size) const {
    auto it = impl_->advance.find(c);
    if (it == impl_->advance.end()) {
        FT_Fixed adv = 0;
        if (FT_Get_Advance(impl_->face, FT_UInt(impl_->Index(c)), FT_LOAD_NO_SCALE, &adv)) adv = 0;
        it = impl_->advance.emplace(c, int(adv)).first;
    }
    return float(it->second) * impl_->Scale(size);
}

float Font::Kerning(char32_t a, char32_t b, float size) const {
    FT_Vector k{0, 0};
    if (!FT_HAS_KERNING(impl_->face) || FT_Get_Kerning(impl_->face, FT_UInt(impl_->Index(a)),
                                                       FT_UInt(impl_->Index(b)), FT_KERNING_UNSCALED, &k))
        return 0.0f;
    return float(k.x) * impl_->Scale(size);
}

bool Font::HasGlyph(char32_t c) const {
    return impl_->Index(c) != 0;
}

const Font::Glyph& Font::GetGlyph(char32_t c, int pixelSize, int outline, bool crisp) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    outline = std::clamp(outline, 0, 64);
    auto& cache = impl_->glyphs[crisp ? 1 : 0];
    uint64_t key = GlyphKey(c, pixelSize, outline, crisp);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    Glyph g = impl_->Rasterise(c, pixelSize, outline, crisp);
    return cache.emplace(key, g).first->second;
}

Texture& Font::atlas(bool crisp) {
    return *impl_->Atlas(crisp).texture();
}

void RegisterFontLoader() {
    Resources::RegisterLoader(typeid(Font), ".ttf",
                              [](const std::filesystem::path& file, const std::string&) {
                                  return std::static_pointer_cast<Asset>(Font::LoadFile(file));
                              });
}

}  // namespace lf
