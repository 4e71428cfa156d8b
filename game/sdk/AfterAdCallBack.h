#pragma once

#include <optional>
#include <string>
#include <string_view>

/// An ad result from the native side: {"scene": name, "status": text}.
struct AfterAdCallBack {
    std::string scene;
    std::string status;

    /// Reads an ad result. A missing key (or null) leaves its field empty. Nothing, with `error`
    /// set, when the text is not a JSON object or a field is not a string. Never throws.
    static std::optional<AfterAdCallBack> Parse(std::string_view json, std::string& error);
};
