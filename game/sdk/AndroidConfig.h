#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The remote configuration that the native side sends to the Android controller.
struct AndroidConfig {
    /// Whether a completed level opens the level-end view.
    bool enable_complete_dialog = false;

    /// Reads {"enable_complete_dialog": true|false}; a missing key leaves false, other keys are
    /// ignored. Nothing, with `error` set, when the text is not a JSON object or the key is not
    /// a boolean. Never throws.
    static std::optional<AndroidConfig> Parse(std::string_view json, std::string& error);
};
