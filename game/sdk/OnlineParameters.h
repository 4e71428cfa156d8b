#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The online parameters that the facade's GetOnlineValue answers: a JSON object text whose
/// boolean "enable_complete_dialog" the game reports with its level events.
struct OnlineParameters {
    bool enable_complete_dialog = false;

    /// Reads the text; other keys are ignored. Nothing when the text is empty, not a JSON
    /// object, or its flag is not a boolean. Never throws.
    static std::optional<OnlineParameters> Parse(std::string_view text);
    /// The flag of a GetOnlineValue answer: false for an absent, empty or unreadable text and
    /// for one without the key.
    static bool EnableCompleteDialog(const std::optional<std::string>& text);
};
