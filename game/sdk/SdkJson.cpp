/*
 * Wraps the JSON library so that parse exceptions become an empty result plus an error text.
 * ParseObject builds on Parse and adds a type check.
 */
#include "game/sdk/SdkJson.h"

#include <exception>

#include "engine/assets/JsonLimits.h"

std::optional<nlohmann::json> SdkJson::Parse(std::string_view text, std::string& error) {
    try {
        return lf::ParseWithinDepth(text);
    } catch (const std::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

std::optional<nlohmann::json> SdkJson::ParseObject(std::string_view text, std::string& error) {
    auto j = Parse(text, error);
    // After a failed parse `error` is already set, and the empty result passes through.
    if (j && !j->is_object()) {
        error = std::string("expected a JSON object, found ") + j->type_name();
        return std::nullopt;
    }
    return j;
}

std::optional<bool> SdkJson::CompleteDialogFlag(const nlohmann::json& object, std::string& error) {
    auto it = object.find("enable_complete_dialog");
    if (it == object.end()) return false;
    if (!it->is_boolean()) {
        error = std::string("\"enable_complete_dialog\" is ") + it->type_name() + ", not a boolean";
        return std::nullopt;
    }
    return it->get<bool>();
}

std::string SdkJson::Escape(std::string_view value) {
    std::string quoted =
        nlohmann::json(std::string(value)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Drops the outer quotes: a"b dumps as six characters, and the middle four, a\"b, remain.
    return quoted.substr(1, quoted.size() - 2);
}
