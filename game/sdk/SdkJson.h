#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

/// Reading of the small JSON texts that come from the native side. These texts are outside
/// input: nothing here throws, and every failure comes back with a description.
class SdkJson {
public:
    /// `text` parsed as JSON, or nothing with `error` set. Text nested deeper than
    /// lf::kMaxJsonDepth is refused before it is parsed (the library recurses on deep values),
    /// and the error names the path and the line and column.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error);
    /// `text` parsed as a JSON object, or nothing with `error` set.
    static std::optional<nlohmann::json> ParseObject(std::string_view text, std::string& error);
    /// The boolean "enable_complete_dialog" of `object` (false when the key is missing), or
    /// nothing with `error` set when the key holds something other than a boolean.
    static std::optional<bool> CompleteDialogFlag(const nlohmann::json& object, std::string& error);
    /// `value` as the text of a JSON string without the surrounding quotes: quotes, backslashes
    /// and control characters escaped, invalid UTF-8 replaced; plain text comes back unchanged.
    static std::string Escape(std::string_view value);
};
