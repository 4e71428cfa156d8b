/*
 * Adds up bot reports into a Markdown table and puts that table into a text. Section first sums
 * each seed's rows per level, then regroups the sums by level, so every figure is taken over seeds
 * and not over rows. Splice finds the old table by the two markers that Section writes around its
 * output, which lets the result be spliced again later.
 */
#include "game/tool/BotTable.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include <fmt/format.h>

namespace {

// One seed's play of one level: its rows added up.
struct Play {
    bool won = false;
    int attempts = 0;
    double seconds = 0.0;
    std::string cause;
    int escapes = 0;
};

std::string Range(const std::vector<double>& v, const char* format) {
    if (v.empty()) return "–";
    double sum = 0.0;
    for (double x : v) sum += x;
    auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    const std::string mean = fmt::format(fmt::runtime(format), sum / double(v.size()));
    if (*lo == *hi) return mean;
    return fmt::format("{} ({}–{})", mean, fmt::format(fmt::runtime(format), *lo),
                       fmt::format(fmt::runtime(format), *hi));
}

}  // namespace

std::string BotTable::Section(const std::vector<BotReport>& reports) {
    std::map<int, std::vector<Play>> levels;
    std::vector<uint64_t> seeds;
    for (const BotReport& r : reports) {
        seeds.push_back(r.seed);
        std::map<int, Play> plays;
        for (const BotReport::Row& row : r.levels) {
            Play& p = plays[row.level];
            if (p.won) continue;  // a level played again later (the levels repeat) is not added
            // Rows before the win count towards it: a row of 2 attempts that timed out, then a won
            // row of 1, make 3 attempts.
            p.attempts += row.attempts;
            p.seconds += row.seconds;
            p.escapes += row.escapes;
            if (row.result == "won") {
                p.won = true;
                p.cause = row.killCause;
            }
        }
        // A level the seed met but never won is still pushed, so it counts in the "of" number of
        // the won column.
        for (auto& [level, play] : plays) levels[level].push_back(play);
    }

    std::string seedList;
    for (size_t i = 0; i < seeds.size(); ++i) seedList += (i ? ", " : "") + std::to_string(seeds[i]);
    std::string out = std::string(kBegin) + "\n";
    out += fmt::format(
        "The bot (`limbfall --headless --bot`) from a fresh data folder, seeds {} ({} runs); written by "
        "`scripts/levels-table`. Attempts and seconds: mean (range) over the runs; seconds are game time "
        "from the level appearing to its last death, a timeout's included.\n\n",
        seedList, reports.size());
    out += "| level | won | attempts | seconds | kill cause | escapes |\n";
    out += "|---|---|---|---|---|---|\n";
    for (const auto& [level, plays] : levels) {
        int won = 0, hazard = 0, floor = 0, escapes = 0;
        std::vector<double> attempts, seconds;
        for (const Play& p : plays) {
            // Escapes are added before the test for a win, so lost plays show up here though they
            // stay out of the attempts, seconds and causes.
            escapes += p.escapes;
            if (!p.won) continue;
            ++won;
            hazard += p.cause == "hazard";
            floor += p.cause == "floor";
            attempts.push_back(double(p.attempts));
            seconds.push_back(p.seconds);
        }
        std::string cause;
        if (hazard) cause += fmt::format("hazard {}", hazard);
        if (floor) cause += fmt::format("{}floor {}", cause.empty() ? "" : ", ", floor);
        if (cause.empty()) cause = "–";
        out += fmt::format("| {} | {} of {} | {} | {} | {} | {} |\n", level, won, plays.size(),
                           Range(attempts, "{:.1f}"), Range(seconds, "{:.2f}"), cause, escapes);
    }
    out += std::string(kEnd) + "\n";
    return out;
}

std::string BotTable::Splice(const std::string& text, const std::string& section) {
    const size_t begin = text.find(kBegin);
    const size_t end = text.find(kEnd);
    // With no markers the section goes at the end, set off by one blank line when the text ends in
    // a single newline or in none.
    if (begin == std::string::npos && end == std::string::npos) {
        if (text.empty()) return section;
        return text + (text.back() == '\n' ? "\n" : "\n\n") + section;
    }
    if (begin == std::string::npos || end == std::string::npos || end < begin)
        throw std::runtime_error(
            fmt::format("the markers {} and {} must both be there, in that order", kBegin, kEnd));
    // The section brings its own final newline, so the one after the old end marker is swallowed;
    // otherwise each splice would add an empty line.
    size_t after = end + std::string(kEnd).size();
    if (after < text.size() && text[after] == '\n') ++after;
    return text.substr(0, begin) + section + text.substr(after);
}
