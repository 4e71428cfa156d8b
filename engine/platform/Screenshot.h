#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lf {

/// Writes RGBA8 pixels (rows bottom-up, as GL reads them) as a PNG file, opaque. Returns false
/// and puts the reason in `error` when the file cannot be written whole (every write is checked).
bool WritePng(const std::string& file, int width, int height, const std::vector<uint8_t>& rgbaBottomUp,
              std::string& error);

}  // namespace lf
