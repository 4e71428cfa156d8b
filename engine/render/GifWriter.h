#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lf {

/// An animated GIF built from RGBA8 frames (rows bottom-up, as GL reads them), looping forever.
/// The frames are kept until Write, which picks one palette for all of them (GifPalette) and
/// encodes them with giflib.
class GifWriter {
public:
    /// Frames of `width` x `height` pixels shown at `fps` frames per second (GIF delays are in
    /// hundredths of a second; they are spread so the whole run keeps its length).
    GifWriter(int width, int height, float fps);

    /// Adds a frame of width * height * 4 bytes; a frame of another size is an error
    /// (std::invalid_argument).
    void AddFrame(const std::vector<uint8_t>& rgbaBottomUp);
    int frameCount() const { return int(frames_.size()); }
    int width() const { return width_; }
    int height() const { return height_; }

    /// Writes the GIF. Returns false with the reason in `error` when there is no frame or the file
    /// cannot be written.
    bool Write(const std::string& file, std::string& error) const;

private:
    int width_;
    int height_;
    float fps_;
    std::vector<std::vector<uint8_t>> frames_;
};

}  // namespace lf
