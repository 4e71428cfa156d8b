/*
 * Writes a 44-byte header followed by the samples as 16-bit values. Put32 is built on Put16, which
 * emits the low byte first by shifting, so the byte order does not depend on the host.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "Dsp.h"

namespace {

void Put16(std::ofstream& out, uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

void WriteWav(const std::filesystem::path& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path.string());
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);          // fmt chunk size
    Put16(out, 1);           // PCM
    Put16(out, 1);           // mono
    Put32(out, SampleRate);  // frames per second
    Put32(out, SampleRate * 2);
    Put16(out, 2);   // bytes per frame
    Put16(out, 16);  // bits per sample
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float s : samples) {
        // Clamping before scaling keeps the result within -32767 to 32767, so the narrowing cast
        // below cannot wrap.
        const long q = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(q)));
    }
    if (!out) throw std::runtime_error("failed writing " + path.string());
}
