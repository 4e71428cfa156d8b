/*
 * Builds the configuration from SdkJson's two checks, whose error texts reach the caller
 * unchanged.
 */
#include "game/sdk/AndroidConfig.h"

#include "game/sdk/SdkJson.h"

std::optional<AndroidConfig> AndroidConfig::Parse(std::string_view json, std::string& error) {
    auto object = SdkJson::ParseObject(json, error);
    if (!object) return std::nullopt;
    auto flag = SdkJson::CompleteDialogFlag(*object, error);
    // Tests for an answer, not its value.
    if (!flag) return std::nullopt;
    AndroidConfig config;
    config.enable_complete_dialog = *flag;
    return config;
}
