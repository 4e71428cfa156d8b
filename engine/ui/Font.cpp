#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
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
}  // namespace

struct Font::Impl {
    std::vector<uint8_t> data;
    std::string file;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    float unitsPerEm = 1000.0f;
    mutable std::unordered_map<char32_t, int> glyphIndex;
    mutable std::unordered_map<char32_t, int> advance;  // font units
    std::unordered_map<uint64_t, Glyph> glyphs[2];      // smooth, crisp
    std::unique_ptr<FontAtlas> atlases[2];

    int Index(char32_t c) const {
        auto it = glyphIndex.find(c);
        if (it != glyphIndex.end()) return it->second;
        int g = stbtt_FindGlyphIndex(&info, int(c));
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

Font::Glyph Font::Impl::Rasterise(char32_t c, int pixelSize, int outline, bool crisp) {
    Glyph g;
    const int index = Index(c);
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, float(pixelSize));
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return g;  // a space: nothing to draw
    const int pad = outline + 1;
    const int gw = x1 - x0, gh = y1 - y0, w = gw + 2 * pad, h = gh + 2 * pad;
    std::vector<uint8_t> cov(size_t(w) * size_t(h), 0);
    stbtt_MakeGlyphBitmap(&info, &cov[size_t(pad) * size_t(w) + size_t(pad)], gw, gh, w, scale, scale, index);
    if (crisp)
        for (auto& v : cov) v = v >= 128 ? 255 : 0;
    if (outline > 0) cov = Dilate(cov, w, h, outline, crisp);
    g.width = w, g.height = h;
    g.left = float(x0 - pad);
    g.bottom = float(-y1 - pad);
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
    impl_->data = std::move(data);
    impl_->file = std::move(file);
    const unsigned char* bytes = impl_->data.data();
    int offset = impl_->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes, 0);
    if (offset < 0 || !stbtt_InitFont(&impl_->info, bytes, offset))
        throw ContentError(impl_->file, "", "not a TrueType font");
    stbtt_GetFontVMetrics(&impl_->info, &impl_->ascent, &impl_->descent, &impl_->lineGap);
    impl_->unitsPerEm = 1.0f / stbtt_ScaleForMappingEmToPixels(&impl_->info, 1.0f);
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
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&impl_->info, impl_->Index(c), &adv, &lsb);
        it = impl_->advance.emplace(c, adv).first;
    }
    return float(it->second) * impl_->Scale(size);
}

float Font::Kerning(char32_t a, char32_t b, float size) const {
    return float(stbtt_GetGlyphKernAdvance(&impl_->info, impl_->Index(a), impl_->Index(b))) *
           impl_->Scale(size);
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
