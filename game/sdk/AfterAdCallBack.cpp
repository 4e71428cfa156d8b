/*
 * Turns an ad result text into a struct: SdkJson yields the object, then both fields go through
 * one helper, and the first failure ends the parse.
 */
#include "game/sdk/AfterAdCallBack.h"

#include "game/sdk/SdkJson.h"

namespace {
// True means no type error, not that a text was found: for a missing or null key `out` stays
// untouched.
bool ReadText(const nlohmann::json& object, const char* key, std::string& out, std::string& error) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) {
        error = std::string("\"") + key + "\" is " + it->type_name() + ", not a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}
}  // namespace

std::optional<AfterAdCallBack> AfterAdCallBack::Parse(std::string_view json, std::string& error) {
    auto object = SdkJson::ParseObject(json, error);
    if (!object) return std::nullopt;
    AfterAdCallBack result;
    if (!ReadText(*object, "scene", result.scene, error) ||
        !ReadText(*object, "status", result.status, error))
        return std::nullopt;
    return result;
}
