/*
 * Joins file, JSON path and message into the what() text with long path segments shortened, while
 * the exception keeps the three parts uncut for its getters.
 */
#include "engine/assets/ContentError.h"

#include <string_view>

namespace lf {

namespace {
// Keys of the file are part of the path: a megabyte key is cut like any quoted value.
std::string ShortPath(const std::string& path) {
    constexpr size_t kMaxSegment = 80;
    std::string out;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('/', start + 1);
        if (end == std::string::npos) end = path.size();
        std::string_view segment(path.data() + start, end - start);
        if (segment.size() > kMaxSegment + 1) {
            // The segment still has its leading slash, hence the + 1: a key of 1000 letters keeps
            // 80 and ends in "…(1000 bytes)". The loop steps back over UTF-8 continuation bytes so
            // that no character is split.
            size_t cut = kMaxSegment + 1;
            while (cut > 1 && (static_cast<unsigned char>(segment[cut]) & 0xC0) == 0x80) --cut;
            out +=
                std::string(segment.substr(0, cut)) + "…(" + std::to_string(segment.size() - 1) + " bytes)";
        } else {
            out += segment;
        }
        start = end;
    }
    return out;
}

std::string Compose(const std::string& file, const std::string& path, const std::string& message) {
    std::string s = file;
    if (!path.empty()) s += ": " + ShortPath(path);
    return s + ": " + message;
}
}  // namespace

// The base class is built first, so Compose reads the strings before the members move them away.
ContentError::ContentError(std::string file, std::string jsonPath, std::string message)
    : std::runtime_error(Compose(file, jsonPath, message)),
      file_(std::move(file)),
      jsonPath_(std::move(jsonPath)),
      message_(std::move(message)) {}

}  // namespace lf
