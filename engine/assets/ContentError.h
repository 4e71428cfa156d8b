#pragma once

#include <stdexcept>
#include <string>

namespace lf {

/// Bad content: names the file and the JSON path inside it. Raised at load, never turned
/// into a silent default.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string jsonPath, std::string message);
    /// Content file (relative to the content folder when possible).
    const std::string& file() const { return file_; }
    /// JSON pointer of the offending value inside the file ("" for the whole file).
    const std::string& jsonPath() const { return jsonPath_; }
    /// What is wrong, without the location.
    const std::string& message() const { return message_; }

private:
    std::string file_, jsonPath_, message_;
};

}  // namespace lf
