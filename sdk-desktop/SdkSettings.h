#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

/// How the desktop SDK behaves, read from "sdk.json" in the data folder:
///   {"controller": "AdController",      object that receives the SDK's messages
///    "loadDelay": 2,                    seconds of real time until a scene's ad is ready
///    "adLength": 5,                     seconds of the ad's countdown
///    "outcome": "",                     "" = as watched; "Success", "Fail" or any other status
///                                       is reported for every ad
///    "scenes": ["level", ...],          ad scenes loaded at start (others when first asked)
///    "onlineParameters": {...} | "text" | null,   what the online-parameter call answers
///    "remoteConfig": {...} | "text" | null}       sent once with OnGetConfigured (null: never)
/// Every key is optional. A JSON object is sent as its compact text, a string as it stands.
struct SdkSettings {
    std::string controller = "AdController";
    double loadDelay = 2.0;
    double adLength = 5.0;
    std::string outcome;
    std::vector<std::string> scenes = {"level", "refresh", "boost", "store"};
    std::string onlineParameters = R"({"enable_complete_dialog":true})";
    std::optional<std::string> remoteConfig = R"({"enable_complete_dialog":true})";

    /// The settings of `file`, or the defaults when it does not exist. A file that does not
    /// parse, and every bad value, is logged as an error naming the file and the JSON path;
    /// what is bad keeps its default. Something there that is not a regular file (a FIFO, a
    /// folder), is over 16 MiB or may not be read is logged and the defaults are used; it is
    /// never opened for long, never blocks. The file is only read, never written.
    static SdkSettings Load(const std::filesystem::path& file);
    /// The same from parsed JSON; `file` names the source in messages.
    static SdkSettings FromJson(const nlohmann::json& j, const std::string& file);
};

}  // namespace sdk
