#include "engine/assets/ContentError.h"

namespace lf {

namespace {
std::string Compose(const std::string& file, const std::string& path, const std::string& message) {
    std::string s = file;
    if (!path.empty()) s += ": " + path;
    return s + ": " + message;
}
}  // namespace

ContentError::ContentError(std::string file, std::string jsonPath, std::string message)
    : std::runtime_error(Compose(file, jsonPath, message)),
      file_(std::move(file)),
      jsonPath_(std::move(jsonPath)),
      message_(std::move(message)) {}

}  // namespace lf
