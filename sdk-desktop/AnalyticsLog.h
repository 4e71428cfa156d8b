#pragma once

#include <filesystem>
#include <string_view>

namespace sdk {

/// The desktop SDK's analytics back end: one JSON line per event, appended to a file,
///   {"time": <seconds of real time since start>, "event": <name>, "params": <payload>}
/// where the payload is embedded as JSON when it parses and as a string when it does not.
class AnalyticsLog {
public:
    explicit AnalyticsLog(std::filesystem::path file) : file_(std::move(file)) {}
    const std::filesystem::path& file() const { return file_; }
    /// Appends one event; a failed write is logged and the game goes on.
    void Append(double time, std::string_view event, std::string_view payload);

private:
    std::filesystem::path file_;
};

}  // namespace sdk
