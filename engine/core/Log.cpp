/*
 * Sends each log line to the console, an optional file and the live captures, all held in one
 * shared state. The level helpers end in Write, which does the fan-out. Captures register
 * themselves on construction and receive lines even when the console is off.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/Object.h"

namespace lf {

namespace {
struct LogState {
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    bool consoleOn = true;
    std::vector<Log::Capture*> captures;
};
// Built on first use, so logging works without a setup call and starts with the console on and no
// file.
LogState& state() {
    static LogState s = [] {
        LogState st;
        auto sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
        st.console = std::make_shared<spdlog::logger>("limbfall", sink);
        st.console->set_pattern("[%l] %v");
        st.console->set_level(spdlog::level::info);
        return st;
    }();
    return s;
}
spdlog::level::level_enum ToSpd(Log::Level l) {
    switch (l) {
        case Log::Level::Info:
            return spdlog::level::info;
        case Log::Level::Warning:
            return spdlog::level::warn;
        case Log::Level::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}
}  // namespace

void Log::Write(Level level, std::string_view text, std::string_view context) {
    LogState& s = state();
    // The text is passed as an argument, not as the format string, so braces in it are printed
    // unchanged.
    if (s.consoleOn) s.console->log(ToSpd(level), "{}", text);
    if (s.file) {
        s.file->log(ToSpd(level), "{}", text);
        // Flushed after each line, so the latest lines are not left in the logger's buffer if the
        // process ends abruptly.
        s.file->flush();
    }
    // Only captures keep the context. Both views are copied into strings, because a capture
    // outlives the caller's text.
    for (Capture* c : s.captures) c->lines_.push_back(Line{level, std::string(text), std::string(context)});
}

void Log::Info(std::string_view text) {
    Write(Level::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(Level::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(Level::Error, text);
}
void Log::InfoContext(std::string_view text, const Object& context) {
    Write(Level::Info, text, context.name());
}

void Log::SetFile(const std::string& path) {
    LogState& s = state();
    // The old file is released first, so an empty path simply leaves file output off. The false
    // passed to the sink below means the file is not truncated.
    s.file.reset();
    if (path.empty()) return;
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
    s.file = std::make_shared<spdlog::logger>("limbfall-file", sink);
    s.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    s.file->set_level(spdlog::level::info);
}

void Log::SetConsole(bool on) {
    state().consoleOn = on;
}

Log::Capture::Capture() {
    state().captures.push_back(this);
}
Log::Capture::~Capture() {
    auto& v = state().captures;
    // Removes by address, so captures may end in any order and Write never reaches a dead one.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

int Log::Capture::Count(std::string_view text) const {
    return int(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}
int Log::Capture::CountContaining(std::string_view fragment) const {
    return int(std::count_if(lines_.begin(), lines_.end(),
                             [&](const Line& l) { return l.text.find(fragment) != std::string::npos; }));
}
int Log::Capture::CountLevel(Level level) const {
    return int(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level; }));
}

}  // namespace lf
