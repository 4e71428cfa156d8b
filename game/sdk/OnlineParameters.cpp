/*
 * Reads the level-end flag by the same SdkJson steps as AndroidConfig, but drops the error text,
 * so callers learn only that parsing failed.
 */
#include "game/sdk/OnlineParameters.h"

#include "game/sdk/SdkJson.h"

std::optional<OnlineParameters> OnlineParameters::Parse(std::string_view text) {
    std::string error;
    auto object = SdkJson::ParseObject(text, error);
    if (!object) return std::nullopt;
    auto flag = SdkJson::CompleteDialogFlag(*object, error);
    if (!flag) return std::nullopt;
    return OnlineParameters{*flag};
}

bool OnlineParameters::EnableCompleteDialog(const std::optional<std::string>& text) {
    if (!text) return false;
    auto parsed = Parse(*text);
    // No result and a false flag both give false.
    return parsed && parsed->enable_complete_dialog;
}
