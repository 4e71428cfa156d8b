#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

class Object;

/// The game's log: three levels, lines passed through unchanged (UTF-8). Backed by spdlog; the
/// console and the optional log file get every line, and tests can capture lines.
class Log {
public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
        std::string context;  ///< name of the context object, if one was given
    };

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    /// The same with a context object (its name is kept with the line).
    static void InfoContext(std::string_view text, const Object& context);
    static void Write(Level level, std::string_view text, std::string_view context = {});

    /// Formatted forms ({fmt}: positional "{0}", doubled braces for one brace).
    template <class A, class... Args>
    static void Info(fmt::format_string<A, Args...> f, A&& a, Args&&... args) {
        Write(Level::Info, fmt::format(f, std::forward<A>(a), std::forward<Args>(args)...));
    }
    template <class A, class... Args>
    static void Warning(fmt::format_string<A, Args...> f, A&& a, Args&&... args) {
        Write(Level::Warning, fmt::format(f, std::forward<A>(a), std::forward<Args>(args)...));
    }
    template <class A, class... Args>
    static void Error(fmt::format_string<A, Args...> f, A&& a, Args&&... args) {
        Write(Level::Error, fmt::format(f, std::forward<A>(a), std::forward<Args>(args)...));
    }

    /// Also writes every line to this file (appending); empty path closes it.
    static void SetFile(const std::string& path);
    /// Console output on or off (tests turn it off).
    static void SetConsole(bool on);

    /// Collects lines while alive; nests (inner captures see lines too).
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        const std::vector<Line>& lines() const { return lines_; }
        /// Number of lines whose text equals `text` (any level).
        int Count(std::string_view text) const;
        /// Number of lines whose text contains `fragment`.
        int CountContaining(std::string_view fragment) const;
        bool Has(std::string_view text) const { return Count(text) > 0; }
        int CountLevel(Level level) const;
        void Clear() { lines_.clear(); }

    private:
        friend class Log;
        std::vector<Line> lines_;
    };
};

/// "True"/"False", the way the game's log lines write booleans.
inline const char* BoolText(bool b) {
    return b ? "True" : "False";
}

}  // namespace lf
