/*
 * Collects whole frames in memory and encodes them with giflib as one looping animation. AddFrame
 * checks each frame's size, so Write can walk the pixels without further bounds checks. Write
 * builds one palette over all frames, then puts out the screen descriptor with the colour table,
 * the loop extension, and for each frame its delay, image descriptor and rows. The `ok` flag
 * carries the first failure past the remaining steps to the close.
 */
#include "engine/render/GifWriter.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/render/GifPalette.h"

namespace lf {

namespace {

std::string GifError(int code) {
    const char* s = GifErrorString(code);
    return s ? s : fmt::format("giflib error {}", code);
}

// Looping forever: the application extension browsers read.
bool PutLoop(GifFileType* gif) {
    static const unsigned char app[] = "NETSCAPE2.0";
    // The last two bytes are the repeat count, low byte first; zero means no end.
    static const unsigned char loop[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, app) == GIF_OK && EGifPutExtensionBlock(gif, 3, loop) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

}  // namespace

// Sizes below 1 become 1, and a rate that is zero, negative or NaN becomes 15, so Write never
// divides by zero.
GifWriter::GifWriter(int width, int height, float fps)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), fps_(fps > 0.0f ? fps : 15.0f) {}

void GifWriter::AddFrame(const std::vector<uint8_t>& rgbaBottomUp) {
    if (rgbaBottomUp.size() != size_t(width_) * size_t(height_) * 4)
        throw std::invalid_argument(
            fmt::format("GIF frame of {} bytes, expected {} x {} x 4", rgbaBottomUp.size(), width_, height_));
    frames_.push_back(rgbaBottomUp);
}

bool GifWriter::Write(const std::string& file, std::string& error) const {
    if (frames_.empty()) {
        error = fmt::format("no frames to write to '{}'", file);
        return false;
    }
    std::vector<const uint8_t*> views;
    for (const auto& f : frames_) views.push_back(f.data());
    const GifPalette palette = GifPalette::Build(views, size_t(width_) * size_t(height_));

    // A colour table's size is a power of two.
    int tableSize = 2;
    while (tableSize < int(palette.colors().size())) tableSize *= 2;
    // Unused entries stay black: five colours give a table of eight with three black ones at the
    // end.
    std::vector<GifColorType> table(size_t(tableSize), GifColorType{0, 0, 0});
    for (size_t i = 0; i < palette.colors().size(); ++i)
        table[i] = GifColorType{palette.colors()[i][0], palette.colors()[i][1], palette.colors()[i][2]};
    ColorMapObject* map = GifMakeMapObject(tableSize, table.data());

    int code = 0;
    GifFileType* gif = EGifOpenFileName(file.c_str(), false, &code);
    if (!gif) {
        GifFreeMapObject(map);
        error = fmt::format("cannot write '{}': {}", file, GifError(code));
        return false;
    }
    // Must precede the screen descriptor, because giflib writes the version header along with it.
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, width_, height_, 8, 0, map) == GIF_OK && PutLoop(gif);
    // giflib holds its own copy of the map by now, so this one is freed whether or not the writes
    // succeeded.
    GifFreeMapObject(map);

    std::vector<GifPixelType> row(static_cast<size_t>(width_));
    for (size_t f = 0; ok && f < frames_.size(); ++f) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSE_DO_NOT;
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        // Each delay is the difference of two rounded end times, so rounding errors do not add up.
        // At 15 fps the ends fall at 7, 13 and 20 hundredths, giving delays of 7, 6 and 7.
        gcb.DelayTime =
            int(std::lround(double(f + 1) * 100.0 / fps_) - std::lround(double(f) * 100.0 / fps_));
        GifByteType ext[4];
        const size_t len = EGifGCBToExtension(&gcb, ext);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(len), ext) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, width_, height_, false, nullptr) == GIF_OK;
        const uint8_t* pixels = frames_[f].data();
        for (int y = height_ - 1; ok && y >= 0; --y) {  // GIF rows run top-down
            const uint8_t* src = pixels + size_t(y) * size_t(width_) * 4;
            // A packed colour has only 24 bits, so this start value matches none and the first
            // pixel of each row is looked up. Runs of one colour then reuse the index.
            uint32_t lastColor = 0xffffffffu;
            uint8_t lastIndex = 0;
            for (int x = 0; x < width_; ++x, src += 4) {
                const uint32_t c = (uint32_t(src[0]) << 16) | (uint32_t(src[1]) << 8) | src[2];
                if (c != lastColor) {
                    lastColor = c;
                    lastIndex = palette.IndexOf(src);
                }
                row[size_t(x)] = lastIndex;
            }
            ok = EGifPutLine(gif, row.data(), width_) == GIF_OK;
        }
    }
    // The error code is read before the close, which frees `gif`.
    if (!ok) error = fmt::format("cannot write '{}': {}", file, GifError(gif->Error));
    // Closing can fail too, but its error is reported only if nothing failed earlier.
    if (EGifCloseFile(gif, &code) != GIF_OK && ok) {
        ok = false;
        error = fmt::format("cannot write '{}': {}", file, GifError(code));
    }
    return ok;
}

}  // namespace lf
