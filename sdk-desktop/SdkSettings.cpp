/*
 * Turns the SDK's JSON file into an SdkSettings, starting from the struct's defaults and replacing
 * them key by key. Load reads and parses the file, then passes the value to FromJson, which calls
 * one Read helper for each plain key and handles the scene list itself. A helper leaves its output
 * alone when the key is absent or the value is of the wrong kind, so one bad value does not cost
 * the others.
 */
#include "sdk-desktop/SdkSettings.h"

#include <cmath>
#include <sstream>

#include "engine/assets/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/platform/RegularFile.h"

namespace sdk {

namespace {

// Settings are a few hundred bytes; anything far larger is not a settings file.
constexpr size_t kMaxSettingsBytes = size_t(16) << 20;

void Bad(const std::string& file, const std::string& path, const std::string& message) {
    lf::Log::Error("{0} at {1}: {2}; the default is used", file, path, message);
}

void ReadSeconds(const nlohmann::json& j, const char* key, double& out, const std::string& file) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // The order of the tests matters: get<double>() throws on a value such as a string, so
    // is_number() has to come first. Both ends of the range are accepted: 0 and 3600 pass, -1 and
    // 3600.5 are reported.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 ||
        it->get<double>() > 3600) {
        Bad(file, std::string("/") + key, "expected seconds from 0 to 3600, found " + it->dump());
        return;
    }
    out = it->get<double>();
}

void ReadText(const nlohmann::json& j, const char* key, std::string& out, const std::string& file) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_string()) {
        Bad(file, std::string("/") + key, std::string("expected a string, found ") + it->type_name());
        return;
    }
    out = it->get<std::string>();
}

// A JSON object is sent as its compact text, a string as it stands, null as nothing.
void ReadPayload(const nlohmann::json& j, const char* key, std::optional<std::string>& out,
                 const std::string& file) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // Null and an absent key differ: null empties `out`, while an absent key has already returned
    // with the default in place. dump() writes no spaces and sorts the keys, so {"b": 1, "a": 2}
    // becomes {"a":2,"b":1}.
    if (it->is_null())
        out.reset();
    else if (it->is_string())
        out = it->get<std::string>();
    else if (it->is_object())
        out = it->dump();
    else
        Bad(file, std::string("/") + key,
            std::string("expected an object, a string or null, found ") + it->type_name());
}

}  // namespace

SdkSettings SdkSettings::FromJson(const nlohmann::json& j, const std::string& file) {
    SdkSettings s;
    if (!j.is_object()) {
        Bad(file, "/", std::string("expected an object, found ") + j.type_name());
        return s;
    }
    // Used only for the warning below. A key that is read further down but not listed here would
    // still take effect, yet be reported as ignored.
    static const char* const kKeys[] = {"controller", "loadDelay",        "adLength",    "outcome",
                                        "scenes",     "onlineParameters", "remoteConfig"};
    for (auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* k : kKeys) known |= key == k;
        if (!known) lf::Log::Warning("{0} at /{1}: unknown key, ignored", file, key);
    }
    ReadText(j, "controller", s.controller, file);
    ReadSeconds(j, "loadDelay", s.loadDelay, file);
    ReadSeconds(j, "adLength", s.adLength, file);
    ReadText(j, "outcome", s.outcome, file);
    if (auto it = j.find("scenes"); it != j.end()) {
        if (!it->is_array()) {
            Bad(file, "/scenes", std::string("expected an array of names, found ") + it->type_name());
        } else {
            // Collected aside and moved in whole, so the default names never mix with the file's.
            // ["level", 3] logs the 3 and leaves just "level"; an empty array leaves no scenes at
            // all.
            std::vector<std::string> scenes;
            for (size_t i = 0; i < it->size(); ++i) {
                const auto& v = (*it)[i];
                if (v.is_string())
                    scenes.push_back(v.get<std::string>());
                else
                    Bad(file, "/scenes/" + std::to_string(i),
                        std::string("expected a name, found ") + v.type_name());
            }
            s.scenes = std::move(scenes);
        }
    }
    // The field is a plain string but ReadPayload fills an optional, so the value takes a detour:
    // seeded with the default, it survives an absent key, and null ends up as "".
    std::optional<std::string> online = s.onlineParameters;
    ReadPayload(j, "onlineParameters", online, file);
    s.onlineParameters = online.value_or("");
    ReadPayload(j, "remoteConfig", s.remoteConfig, file);
    return s;
}

SdkSettings SdkSettings::Load(const std::filesystem::path& file) {
    // Only a regular file is opened (a FIFO or device there would block start-up).
    lf::RegularFile::ReadResult read = lf::RegularFile::Read(file, kMaxSettingsBytes);
    // A file that does not exist is a normal case and gives the defaults without a log entry; the
    // other failures below are logged.
    if (read.result == lf::RegularFile::Result::Absent) return SdkSettings{};
    if (read.result != lf::RegularFile::Result::Read) {
        lf::Log::Error("{0}: cannot be read ({1}); the desktop SDK uses its defaults", file.string(),
                       read.reason);
        return SdkSettings{};
    }
    std::istringstream text(std::move(read.text));
    nlohmann::json j;
    // Any std::exception from parsing ends here and becomes the defaults. FromJson runs outside
    // this block and relies on checking a value's type before each get.
    try {
        j = lf::ParseWithinDepth(text.str());  // the library recurses on deep values: refused first
    } catch (const std::exception& e) {
        lf::Log::Error("{0}: not valid JSON ({1}); the desktop SDK uses its defaults", file.string(),
                       e.what());
        return SdkSettings{};
    }
    return FromJson(j, file.string());
}

}  // namespace sdk
