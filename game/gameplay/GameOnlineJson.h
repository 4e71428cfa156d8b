#pragma once

#include <optional>
#include <string>

/// The online parameters record: only `enable_complete_dialog` is read; other keys are ignored.
struct GameOnlineJson {
    bool enable_complete_dialog = false;

    /// The record of the online parameters text; the defaults when the text is absent, empty,
    /// not a JSON object or lacks the key.
    static GameOnlineJson Parse(const std::optional<std::string>& text);
    /// The flag as the lower-case word the log and the events carry.
    const char* FlagText() const { return enable_complete_dialog ? "true" : "false"; }
};
