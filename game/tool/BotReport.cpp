/*
 * Converts the bot's level results to JSON and back and moves them through files. Saving runs
 * ToJson and writes the text; loading parses the text without exceptions and hands it to FromJson,
 * which checks each field before storing it. Errors in the content surface as std::runtime_error
 * with the file name in front. The won count is computed from the rows on writing and not looked
 * at on reading.
 */
#include "game/tool/BotReport.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>

namespace {

[[noreturn]] void Bad(const std::string& file, const std::string& path, const std::string& what) {
    throw std::runtime_error(fmt::format("{}: {}: {}", file, path, what));
}

// The returned reference points into `j`, so `j` must outlive it. A missing key is reported under
// its own path: key "level" in "/levels/0" gives "/levels/0/level: missing".
const nlohmann::json& Member(const nlohmann::json& j, const char* key, const std::string& file,
                             const std::string& path) {
    if (!j.is_object()) Bad(file, path, "expected an object");
    auto it = j.find(key);
    if (it == j.end()) Bad(file, path + "/" + key, "missing");
    return *it;
}

}  // namespace

int BotReport::levelsWon() const {
    int n = 0;
    for (const Row& r : levels) n += r.result == "won";
    return n;
}

nlohmann::ordered_json BotReport::ToJson() const {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const Row& r : levels) {
        nlohmann::ordered_json row;
        row["level"] = r.level;
        row["result"] = r.result;
        row["attempts"] = r.attempts;
        // Rounds to hundredths: 7.3456 becomes 734.56, then 735, then 7.35.
        row["seconds"] = std::round(r.seconds * 100.0) / 100.0;
        // A default-constructed value is JSON null, which FromJson turns back into an empty
        // string.
        row["killCause"] =
            r.killCause.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(r.killCause);
        row["escapes"] = r.escapes;
        rows.push_back(std::move(row));
    }
    nlohmann::ordered_json j;
    j["seed"] = seed;
    j["levelsWon"] = levelsWon();
    j["levels"] = std::move(rows);
    return j;
}

BotReport BotReport::FromJson(const nlohmann::json& j, const std::string& file) {
    BotReport r;
    const auto& seed = Member(j, "seed", file, "");
    // The parser stores whole numbers without a minus sign as unsigned, so -1 and 3.0 are both
    // refused.
    if (!seed.is_number_unsigned()) Bad(file, "/seed", "expected a non-negative integer");
    r.seed = seed.get<uint64_t>();
    const auto& rows = Member(j, "levels", file, "");
    if (!rows.is_array()) Bad(file, "/levels", "expected an array");
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string at = fmt::format("/levels/{}", i);
        const auto& row = rows[i];
        Row out;
        const auto& level = Member(row, "level", file, at);
        // The type test must come first: get<int>() on a string would throw the library's own
        // exception, without file and path.
        if (!level.is_number_integer() || level.get<int>() < 1)
            Bad(file, at + "/level", "expected a level number");
        out.level = level.get<int>();
        const auto& result = Member(row, "result", file, at);
        if (!result.is_string() || (result != "won" && result != "timeout"))
            Bad(file, at + "/result", "expected \"won\" or \"timeout\"");
        out.result = result.get<std::string>();
        const auto& attempts = Member(row, "attempts", file, at);
        if (!attempts.is_number_integer() || attempts.get<int>() < 0)
            Bad(file, at + "/attempts", "expected a count");
        out.attempts = attempts.get<int>();
        const auto& seconds = Member(row, "seconds", file, at);
        if (!seconds.is_number() || seconds.get<double>() < 0.0)
            Bad(file, at + "/seconds", "expected seconds");
        out.seconds = seconds.get<double>();
        const auto& cause = Member(row, "killCause", file, at);
        // Null leaves the cause empty and is accepted for a timeout only; a timeout may still name
        // a cause.
        if (cause.is_null()) {
            if (out.result == "won") Bad(file, at + "/killCause", "a won level needs a kill cause");
        } else if (!cause.is_string() || (cause != "hazard" && cause != "floor")) {
            Bad(file, at + "/killCause", "expected \"hazard\", \"floor\" or null");
        } else {
            out.killCause = cause.get<std::string>();
        }
        const auto& escapes = Member(row, "escapes", file, at);
        if (!escapes.is_number_integer() || escapes.get<int>() < 0)
            Bad(file, at + "/escapes", "expected a count");
        out.escapes = escapes.get<int>();
        r.levels.push_back(std::move(out));
    }
    return r;
}

BotReport BotReport::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    // With exceptions off, bad text yields a discarded value, which is then reported with the file
    // name.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) throw std::runtime_error(file.string() + ": not valid JSON");
    return FromJson(j, file.string());
}

void BotReport::Save(const std::filesystem::path& file) const {
    // A bare file name has no parent path, so there is no directory to create.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
    out << ToJson().dump(2) << "\n";
}
