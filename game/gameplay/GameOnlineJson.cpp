/*
 * Builds the parameters record by passing the text to OnlineParameters, which supplies its one
 * flag.
 */
#include "game/gameplay/GameOnlineJson.h"

#include "game/sdk/OnlineParameters.h"

GameOnlineJson GameOnlineJson::Parse(const std::optional<std::string>& text) {
    GameOnlineJson r;
    r.enable_complete_dialog = OnlineParameters::EnableCompleteDialog(text);
    return r;
}
