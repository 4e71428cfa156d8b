// Replaces the section of a markdown file between "<!-- perf-table begin -->" and
// "<!-- perf-table end -->" (appended when it has none) with a table of `limbfall --stats` files,
// one row each, in the order given.
//
//   lf_perf_table DOC.md LABEL=STATS.json...      LABEL: what the row ran ("level 1, hd, 2 threads")
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// Both markers are written out with the table, which is how a later run finds its own section. If
// either string changes, tables already in a document are no longer found and a second one is
// appended.
const std::string kBegin = "<!-- perf-table begin -->", kEnd = "<!-- perf-table end -->";

std::string Fixed(double v, int digits) {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(digits);
    s << v;
    return s.str();
}

// A missing or null list gives "none", as an empty one does. Steps to "low" at frame 120 and "mid"
// at frame 400 give "low @120, mid @400".
std::string Steps(const nlohmann::json& steps) {
    if (!steps.is_array() || steps.empty()) return "none";
    std::string out;
    for (auto& s : steps) {
        if (!out.empty()) out += ", ";
        out += s.value("to", "?") + " @" + std::to_string(s.value("frame", 0));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: lf_perf_table DOC.md LABEL=STATS.json...\n";
        return 2;
    }
    std::ostringstream table;
    table
        << kBegin << "\n"
        << "| run | frames | median ms | p95 ms | p99 ms | max ms | over 16.7 ms | median FPS | draw calls | "
           "peak RSS MB | quality: final (steps @frame) |\n"
        << "|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // The first '=' splits the argument, so a path may contain one but a label may not:
        // "hd=out/a=b.json" gives label "hd" and file "out/a=b.json".
        const auto eq = arg.find('=');
        if (eq == std::string::npos) {
            std::cerr << "lf_perf_table: " << arg << ": expected LABEL=FILE\n";
            return 2;
        }
        const std::string label = arg.substr(0, eq), file = arg.substr(eq + 1);
        std::ifstream in(file);
        nlohmann::json j;
        try {
            // A file that cannot be opened reads as empty input, which the parser rejects by
            // throwing, so that case ends here too. The document has not been touched yet.
            j = nlohmann::json::parse(in);
        } catch (const std::exception& e) {
            std::cerr << "lf_perf_table: " << file << ": " << e.what() << "\n";
            return 2;
        }
        const auto& t = j["frameTimeMs"];
        table << "| " << label << " | " << j.value("frames", 0) << " | " << Fixed(t.value("median", 0.0), 1)
              << " | " << Fixed(t.value("p95", 0.0), 1) << " | " << Fixed(t.value("p99", 0.0), 1) << " | "
              << Fixed(t.value("max", 0.0), 1) << " | " << j.value("framesOver16_7ms", 0) << " | "
              << Fixed(j.value("medianFps", 0.0), 1) << " | "
              << Fixed(j["drawCallsPerFrame"].value("mean", 0.0), 1) << " | "
              << Fixed(j.value("peakRssMB", 0.0), 1) << " | " << j["quality"].value("final", "") << " ("
              << Steps(j["qualitySteps"]) << ") |\n";
    }
    // No newline follows the end marker, because a replacement keeps whatever came after the old
    // one; a newline here would add a line on each run.
    table << kEnd;

    const std::string doc = argv[1];
    std::string text;
    {
        std::ifstream in(doc);
        std::ostringstream s;
        s << in.rdbuf();
        text = s.str();
    }
    const auto b = text.find(kBegin), e = text.find(kEnd);
    // A lone marker, or an end found before the begin, counts as no section. A missing document
    // reads as empty text, so the file is then created with just the table.
    if (b != std::string::npos && e != std::string::npos && e > b)
        text = text.substr(0, b) + table.str() + text.substr(e + kEnd.size());
    else
        text += (text.empty() || text.back() == '\n' ? "" : "\n") + table.str() + "\n";
    std::ofstream out(doc);
    out << text;
    if (!out) {
        std::cerr << "lf_perf_table: cannot write " << doc << "\n";
        return 1;
    }
    return 0;
}
