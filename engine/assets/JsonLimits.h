#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace lf {

/// Deepest nesting of arrays and objects accepted in a content or settings file. The JSON
/// library copies, prints and frees values recursively, so deeper text is refused before it is
/// parsed. Our deepest content file nests 16 levels; an object at the deepest object level
/// (kMaxObjectDepth) sits at level 63, its component fields below it.
constexpr int kMaxJsonDepth = 100;

/// Where a text first nests arrays and objects deeper than allowed.
struct JsonDepthFault {
    /// JSON pointer of the container that goes one level too deep ("/children/0/children").
    std::string path;
    /// 1-based line and column of its opening bracket.
    size_t line = 0, column = 0;
};

/// The first place in `text` where arrays and objects nest deeper than `maxDepth` levels, or
/// nothing when none does. One pass over the text, brackets inside strings do not count; the
/// text need not be valid JSON (the parser reports that afterwards).
std::optional<JsonDepthFault> FindTooDeep(std::string_view text, int maxDepth = kMaxJsonDepth);

/// `text` parsed as JSON after FindTooDeep: too deep a text throws std::runtime_error
/// ("nested deeper than 100 levels at /a/0 (line 1, column 9)"), as do the library's own errors
/// (nlohmann::json::exception, messages cut with CutForMessage).
nlohmann::json ParseWithinDepth(std::string_view text);

/// `value` in single quotes for a message, cut to `maxChars` bytes (on a UTF-8 character
/// boundary) with "…" and the full length when longer: content may hold megabyte strings.
std::string QuoteForMessage(std::string_view value, size_t maxChars = 80);

/// `text` cut to `maxChars` bytes with "…" and the full length when longer (library messages
/// quote the token they stopped at, which may be huge).
std::string CutForMessage(std::string_view text, size_t maxChars = 200);

}  // namespace lf
