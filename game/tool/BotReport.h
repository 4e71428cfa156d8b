#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

/// What the bot writes with `--bot-report FILE`: one row per level played, in play order.
///   {"seed": 3, "levelsWon": 3, "levels": [
///     {"level": 1, "result": "won", "attempts": 2, "seconds": 7.35, "killCause": "hazard", "escapes": 0},
///     ...]}
/// `seconds` is game time from the level appearing to its last character's death (for a
/// timeout, to the moment the bot gave up); `killCause` is "hazard" (a socket's shock, a blade,
/// or a contact while a fan's wind drove the body), "floor" (anything else), or null for a
/// timeout; `escapes` counts characters that left the level's bounds.
class BotReport {
public:
    struct Row {
        int level = 0;
        std::string result;  ///< "won" or "timeout"
        int attempts = 0;
        double seconds = 0.0;
        std::string killCause;  ///< "hazard", "floor" or "" (a timeout)
        int escapes = 0;
    };
    uint64_t seed = 0;
    std::vector<Row> levels;

    int levelsWon() const;
    nlohmann::ordered_json ToJson() const;
    /// Reads a report; a bad one throws std::runtime_error naming `file` and the JSON path.
    static BotReport FromJson(const nlohmann::json& j, const std::string& file);
    static BotReport Load(const std::filesystem::path& file);
    /// Writes the report (the whole file, at once).
    void Save(const std::filesystem::path& file) const;
};
