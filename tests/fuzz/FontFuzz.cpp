// Font files are content: any bytes either make a font that measures and draws every printable
// character, or are a ContentError naming the file, never a crash or another exception. Long runs
// start from a real font: FontFuzz --max-len 1000000 content/Fonts/iosFont.ttf
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/ui/Font.h"
#include "tests/fuzz/driver/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lf::Log::SetConsole(false);
    std::vector<uint8_t> bytes(data, data + size);
    try {
        lf::Font font(std::move(bytes), "content/Fuzz.ttf");
        fuzz::Check(std::isfinite(font.LineHeight(24)) && std::isfinite(font.Ascent(24)));
        for (char32_t c = 32; c < 127; c += 7) {
            fuzz::Check(std::isfinite(font.Advance(c, 24)) && std::isfinite(font.Kerning(c, c + 1, 24)));
            const lf::Font::Glyph& g = font.GetGlyph(c, 16 + int(c % 3) * 8, int(c % 2), c % 5 == 0);
            fuzz::Check(g.width >= 0 && g.height >= 0);
        }
    } catch (const lf::ContentError& e) {
        fuzz::Check(e.file() == "content/Fuzz.ttf");
    }
    return 0;
}
