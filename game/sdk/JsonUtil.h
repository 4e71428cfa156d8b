#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

/// The SDK module's general JSON file helper (the save file does not use it). File errors are
/// not caught: they reach the caller as exceptions.
class JsonUtil {
public:
    /// The whole text of `fileName` (".json" appended when missing), or nothing when no such file.
    static std::optional<std::string> ReadData(std::string fileName);

    /// The file parsed as JSON into a T; nothing when the file is absent or empty. Text that
    /// does not parse, or nests deeper than lf::kMaxJsonDepth, throws std::runtime_error naming
    /// the file.
    template <class T>
    static std::optional<T> ReadData(std::string fileName) {
        auto text = ReadData(fileName);
        if (!text || text->empty()) return std::nullopt;
        return ParseText(*text, fileName).get<T>();
    }
    /// `text` of `fileName` parsed as JSON, with the depth limit; throws std::runtime_error.
    static nlohmann::json ParseText(const std::string& text, const std::string& fileName);

    /// Writes `value` as compact JSON plus one line feed. A missing folder is created, unless
    /// `isStrict`, which logs "Path Not Find-->" and writes nothing.
    static void Save(std::string fileName, const nlohmann::json& value, bool isStrict);
};
