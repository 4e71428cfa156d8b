#pragma once

// For the platform layer only: SDL stays out of every header the game includes.

union SDL_Event;

namespace lf {

class InputModule;

/// Turns one SDL event into input events for `input` (mouse, wheel, fingers, keys, focus loss).
/// Positions become window pixels with the origin at the lower-left corner (by Screen's size
/// and pixels per point). Every event the window polls comes here through its event listener. Mouse events
/// SDL synthesises from touches are dropped: the input module drives the mouse from the first finger itself,
/// exactly as it does for injected touches. Returns true when the event was input.
bool FeedSdlEvent(InputModule& input, const SDL_Event& event);

}  // namespace lf
