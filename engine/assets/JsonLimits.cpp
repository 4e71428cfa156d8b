#include "engine/assets/JsonLimits.h"

#include <fmt/format.h>

#include <stdexcept>
#include <vector>

namespace lf {

namespace {
// One open array or object while scanning: enough to name the path when it gets too deep.
struct Open {
    bool object = false;
    bool expectKey = false;  // objects: the next string is a key
    size_t index = 0;        // arrays: position of the current element
    std::string key;         // objects: the current key
};

// The key as a JSON pointer segment, cut when it is long (keys may be megabytes).
std::string EscapePointer(const std::string& key) {
    constexpr size_t kMaxKey = 80;
    if (key.size() > kMaxKey) {
        size_t cut = kMaxKey;
        while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80) --cut;
        return EscapePointer(key.substr(0, cut)) + "…(" + std::to_string(key.size()) + " bytes)";
    }
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}
}  // namespace

std::optional<JsonDepthFault> FindTooDeep(std::string_view text, int maxDepth) {
    std::vector<Open> stack;
    size_t line = 1, column = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        ++column;
        if (c == '\n') {
            ++line;
            column = 0;
            continue;
        }
        if (c == '"') {
            // Skip the string; keep it when it is an object's key.
            const size_t start = i + 1;
            size_t j = start;
            while (j < text.size() && text[j] != '"') {
                if (text[j] == '\\') ++j;
                if (j < text.size() && text[j] == '\n') ++line, column = 0;
                ++j;
            }
            if (!stack.empty() && stack.back().object && stack.back().expectKey) {
                stack.back().key.assign(text.substr(start, std::min(j, text.size()) - start));
                stack.back().expectKey = false;
            }
            column += j - i;
            i = j;
            continue;
        }
        if (c == '[' || c == '{') {
            if (int(stack.size()) >= maxDepth) {
                JsonDepthFault fault;
                for (const Open& o : stack) {
                    fault.path += '/';
                    fault.path += o.object ? EscapePointer(o.key) : std::to_string(o.index);
                }
                fault.line = line;
                fault.column = column;
                return fault;
            }
            Open o;
            o.object = c == '{';
            o.expectKey = o.object;
            stack.push_back(std::move(o));
        } else if (c == ']' || c == '}') {
            if (!stack.empty()) stack.pop_back();
        } else if (c == ',' && !stack.empty()) {
            if (stack.back().object)
                stack.back().expectKey = true;
            else
                ++stack.back().index;
        }
    }
    return std::nullopt;
}

namespace {
size_t CutAt(std::string_view text, size_t maxChars) {
    size_t cut = maxChars;
    // Back up to the start of a UTF-8 character so the message stays valid text.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}
}  // namespace

nlohmann::json ParseWithinDepth(std::string_view text) {
    if (auto deep = FindTooDeep(text))
        throw std::runtime_error(fmt::format("nested deeper than {} levels at {} (line {}, column {})",
                                             kMaxJsonDepth, deep->path, deep->line, deep->column));
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // The library quotes the last token it read, which may be megabytes.
        throw std::runtime_error(CutForMessage(e.what()));
    }
}

std::string CutForMessage(std::string_view text, size_t maxChars) {
    if (text.size() <= maxChars) return std::string(text);
    std::string out(text.substr(0, CutAt(text, maxChars)));
    out.append("… (").append(std::to_string(text.size())).append(" bytes)");
    return out;
}

std::string QuoteForMessage(std::string_view value, size_t maxChars) {
    std::string out(1, '\'');
    if (value.size() <= maxChars) return out.append(value).append(1, '\'');
    out.append(value.substr(0, CutAt(value, maxChars))).append("…' (");
    return out.append(std::to_string(value.size())).append(" bytes)");
}

}  // namespace lf
