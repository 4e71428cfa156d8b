/*
 * Reads and writes whole JSON files, with one file name rule for both directions. Parsing goes
 * through SdkJson, and its error text becomes an exception here.
 */
#include "game/sdk/JsonUtil.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/sdk/SdkJson.h"

namespace {
// The test is case-sensitive: "a" becomes "a.json", "a.json" stays, "a.JSON" becomes
// "a.JSON.json".
std::string WithJsonExtension(std::string name) {
    const std::string ext = ".json";
    if (name.size() < ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0) name += ext;
    return name;
}
}  // namespace

std::optional<std::string> JsonUtil::ReadData(std::string fileName) {
    fileName = WithJsonExtension(std::move(fileName));
    // Keeps absence apart from failure: a file that exists but cannot be opened throws below.
    if (!std::filesystem::exists(fileName)) return std::nullopt;
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + fileName);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

nlohmann::json JsonUtil::ParseText(const std::string& text, const std::string& fileName) {
    std::string error;
    auto j = SdkJson::Parse(text, error);
    if (!j) throw std::runtime_error(WithJsonExtension(fileName) + ": " + error);
    return *j;
}

void JsonUtil::Save(std::string fileName, const nlohmann::json& value, bool isStrict) {
    // Serialized before the file is truncated: dump throws on invalid UTF-8, and the old content
    // then survives.
    std::string text = value.dump();
    fileName = WithJsonExtension(std::move(fileName));
    lf::Log::Info("Auto save，Content:" + text + "\nPath:" + fileName);
    std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
    // A bare name such as "a.json" has an empty parent path and needs no folder.
    if (!folder.empty() && !std::filesystem::exists(folder)) {
        if (isStrict) {
            lf::Log::Error("Path Not Find-->" + fileName);
            return;
        }
        std::filesystem::create_directories(folder);
    }
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + fileName);
    out << text << '\n';
    if (!out) throw std::runtime_error("cannot write " + fileName);
}
