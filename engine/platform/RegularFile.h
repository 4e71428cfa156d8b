#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace lf {

/// Reading of small files that come from outside the game (the save file, the SDK settings):
/// only regular files are opened, never anything that could block (a FIFO with no writer, a
/// device) or be read without end, and never more than a given size.
class RegularFile {
public:
    enum class Result {
        Read,        ///< `text` holds the whole file
        Absent,      ///< nothing at the path (or a link to nothing)
        NotRegular,  ///< a directory, FIFO, socket or device: not opened
        TooLarge,    ///< more than the size cap: not read
        Unreadable,  ///< a regular file the game may not open or read (permission, I/O error)
    };
    struct ReadResult {
        Result result = Result::Absent;
        std::string text;    ///< the file's bytes when `result` is Read
        std::string reason;  ///< why it was not read, for messages ("a FIFO", "no permission")
    };

    /// Reads the file at `path` (links followed) when it is a regular file of at most
    /// `maxBytes` bytes. The file is checked before it is opened and again once open, and it is
    /// opened without blocking, so a FIFO or device swapped in meanwhile is never read either.
    static ReadResult Read(const std::filesystem::path& path, size_t maxBytes);

    /// The path a chain of symbolic links at `path` ends at (`path` itself when it is no link);
    /// a relative link target counts from the link's folder. The end may not exist. Throws
    /// std::runtime_error after 40 links (a loop).
    static std::filesystem::path FollowLinks(const std::filesystem::path& path);

    /// A short name of what kind of entry `status` describes ("a directory", "a FIFO", ...).
    static const char* KindName(std::filesystem::file_type type);
};

}  // namespace lf
