#pragma once

#include <filesystem>

namespace lf {

/// The application's persistent data folder: SDL's per-user preference path for Limbfall,
/// unless the command line (`--data-dir`) or a test sets another.
class DataFolder {
public:
    /// The folder (created when missing).
    static const std::filesystem::path& Path();
    /// Uses `folder` instead of the default (created when missing).
    static void Set(std::filesystem::path folder);
};

}  // namespace lf
