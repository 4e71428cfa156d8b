#pragma once

#include <string>
#include <vector>

#include "game/manager/UserInfo.h"

/// The save file's format: one compact JSON object with the eight keys in declaration order,
/// numbers only, no trailing line break. Reading takes the keys in any order, with any whitespace,
/// and ignores extra keys.
class UserInfoFile {
public:
    /// The compact text of `info` (109 bytes for a fresh record).
    static std::string Write(const UserInfo& info);

    /// What reading a file's text gave: the record (fresh values where the text had none that
    /// was usable) and the keys that were unusable (empty when the whole text was fine).
    struct ReadResult {
        UserInfo info;
        std::vector<std::string> unusable;
        bool parsed = false;  ///< the text was a JSON object at all
    };
    /// Never throws: any text gives a usable record.
    static ReadResult Read(const std::string& text);

    /// Writes `text` so that a crash at any moment leaves either the old file or the new one:
    /// a temporary file beside it, flushed and synced, renamed over it, the folder synced. When
    /// `path` is a symbolic link (or a chain of them), the file it ends at is written that way
    /// and the link stays.
    /// Returns an empty string on success, else the reason.
    static std::string WriteAtomically(const std::string& path, const std::string& text);
};
