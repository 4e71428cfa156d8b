// The GIF writer: what giflib decodes from its files (size, frame count, timing, colours), with
// few colours kept exactly and many reduced without dithering, and its errors.
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/GifPalette.h"
#include "engine/render/GifWriter.h"
#include "tests/support/Harness.h"

namespace lf {
namespace {

struct Decoded {
    int width = 0, height = 0, frames = 0;
    int delaySum = 0;  // hundredths of a second
    bool loops = false;
    /// Frame f's pixel (x, y from the top) as 0xRRGGBB.
    std::function<uint32_t(int f, int x, int y)> pixel;
};

// Decodes with giflib; the file stays open inside the returned closure's lifetime.
Decoded Decode(const std::string& file) {
    int err = 0;
    GifFileType* gif = DGifOpenFileName(file.c_str(), &err);
    EXPECT_NE(gif, nullptr) << GifErrorString(err);
    if (!gif) return {};
    EXPECT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
    Decoded d;
    d.width = gif->SWidth;
    d.height = gif->SHeight;
    d.frames = gif->ImageCount;
    for (int i = 0; i < gif->ImageCount; ++i) {
        GraphicsControlBlock gcb;
        if (DGifSavedExtensionToGCB(gif, i, &gcb) == GIF_OK) d.delaySum += gcb.DelayTime;
    }
    // The loop block comes before the first image, so giflib files it with that image.
    if (gif->ImageCount > 0) {
        const SavedImage& first = gif->SavedImages[0];
        for (int e = 0; e < first.ExtensionBlockCount; ++e)
            if (first.ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE &&
                first.ExtensionBlocks[e].ByteCount == 11 &&
                std::string(reinterpret_cast<char*>(first.ExtensionBlocks[e].Bytes), 11) == "NETSCAPE2.0")
                d.loops = true;
    }
    std::shared_ptr<GifFileType> keep(gif, [](GifFileType* g) { DGifCloseFile(g, nullptr); });
    d.pixel = [keep](int f, int x, int y) {
        const SavedImage& img = keep->SavedImages[f];
        const ColorMapObject* map = img.ImageDesc.ColorMap ? img.ImageDesc.ColorMap : keep->SColorMap;
        const GifColorType c =
            map->Colors[img.RasterBits[size_t(y) * size_t(img.ImageDesc.Width) + size_t(x)]];
        return (uint32_t(c.Red) << 16) | (uint32_t(c.Green) << 8) | c.Blue;
    };
    return d;
}

// RGBA8, rows bottom-up, the colour of pixel (x, y from the top) given by `rgb`.
std::vector<uint8_t> Frame(int w, int h, const std::function<uint32_t(int x, int y)>& rgb) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = rgb(x, y);
            uint8_t* p = &px[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(c >> 16);
            p[1] = uint8_t(c >> 8);
            p[2] = uint8_t(c);
            p[3] = 255;
        }
    return px;
}

int Channel(uint32_t c, int i) {
    return int((c >> (16 - 8 * i)) & 255);
}

TEST(GifWriter, DecodesToTheFramesSizeAndTimingWritten) {
    struct Case {
        const char* name;
        int width, height, frames;
        float fps;
        bool manyColours;  // a smooth gradient (median cut) rather than a few flat bands (exact)
    };
    const Case cases[] = {
        {"a replay at the kill cam's size", 270, 480, 45, 15.0f, true},
        {"few flat colours", 32, 20, 7, 10.0f, false},
        {"one frame", 5, 3, 1, 15.0f, false},
        {"delays that do not divide evenly", 16, 16, 3, 30.0f, true},
    };
    lftest::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bands of 12 colours (exact), or a gradient of several thousand (reduced); each frame shifts.
        auto colour = [&](int f, int x, int y) -> uint32_t {
            if (!c.manyColours) {
                static const uint32_t band[] = {0x1a1c2c, 0xe43b44, 0xfeae34, 0x38b764, 0x41a6f6, 0xf4f4f4,
                                                0x566c86, 0xa17e5b, 0xef7d57, 0x257179, 0xdcd0bc, 0x7d2030};
                return band[size_t((x / 3 + y + f) % 12)];
            }
            const int r = (x * 255) / std::max(1, c.width - 1), g = (y * 255) / std::max(1, c.height - 1);
            return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t((f * 37) & 255);
        };
        GifWriter gif(c.width, c.height, c.fps);
        for (int f = 0; f < c.frames; ++f)
            gif.AddFrame(Frame(c.width, c.height, [&](int x, int y) { return colour(f, x, y); }));
        const std::string file = (dir.path() / (std::string(c.name) + ".gif")).string();
        std::string error;
        ASSERT_TRUE(gif.Write(file, error)) << error;

        const Decoded d = Decode(file);
        EXPECT_EQ(d.width, c.width);
        EXPECT_EQ(d.height, c.height);
        EXPECT_EQ(d.frames, c.frames);
        EXPECT_TRUE(d.loops);
        // The delays add up to the run's length to the hundredth.
        EXPECT_EQ(d.delaySum, int(std::lround(c.frames * 100.0 / c.fps)));
        int worst = 0;
        for (int f = 0; f < c.frames; f += std::max(1, c.frames / 4))
            for (int y = 0; y < c.height; y += 3)
                for (int x = 0; x < c.width; x += 3) {
                    const uint32_t want = colour(f, x, y), got = d.pixel(f, x, y);
                    if (!c.manyColours) {
                        ASSERT_EQ(got, want) << "frame " << f << " at " << x << "," << y;
                    }
                    for (int i = 0; i < 3; ++i)
                        worst = std::max(worst, std::abs(Channel(got, i) - Channel(want, i)));
                }
        // 256 colours over a cube of gradients: no channel more than a few bins off.
        EXPECT_LE(worst, 40);
    }
}

TEST(GifWriter, NearestColourWithoutDitheringKeepsFlatAreasFlat) {
    // A flat colour that is not in the palette next to a gradient: it maps to one index everywhere.
    const int w = 64, h = 64;
    auto rgb = [](int x, int y) -> uint32_t {
        if (x < 20) return 0x7a5c3e;
        return (uint32_t(x * 4) << 16) | (uint32_t(y * 4) << 8) | uint32_t((x + y) * 2);
    };
    const std::vector<uint8_t> frame = Frame(w, h, rgb);
    const GifPalette palette = GifPalette::Build({frame.data()}, size_t(w) * size_t(h));
    ASSERT_EQ(int(palette.colors().size()), GifPalette::kMaxColors);
    const uint8_t flat = palette.IndexOf(&frame[0]);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(palette.IndexOf(&frame[(size_t(y) * w + x) * 4]), flat);
}

TEST(GifWriter, BadFramesAndUnwritableFilesAreErrors) {
    GifWriter gif(4, 4, 15.0f);
    std::string error;
    EXPECT_FALSE(gif.Write((lftest::TempDir().path() / "empty.gif").string(), error));
    EXPECT_NE(error.find("no frames"), std::string::npos) << error;
    EXPECT_THROW(gif.AddFrame(std::vector<uint8_t>(4 * 3 * 4)), std::invalid_argument);
    gif.AddFrame(std::vector<uint8_t>(4 * 4 * 4, 128));
    error.clear();
    EXPECT_FALSE(gif.Write("/nonexistent-folder/x.gif", error));
    EXPECT_NE(error.find("/nonexistent-folder/x.gif"), std::string::npos) << error;
}

}  // namespace
}  // namespace lf
