#pragma once

namespace lf {
class GameObject;
}

namespace sdk {

/// The desktop SDK's small dialogs over the game: the rating prompt and the icon box of
/// further games. Each closes on its own buttons and logs what the player chose.
class SdkPrompt {
public:
    /// "Enjoying Limbfall?" with five stars to rate and a "Later" button.
    static lf::GameObject& ShowRating();
    /// The studio's further games, with a close button.
    static lf::GameObject& ShowIconBox();
};

}  // namespace sdk
