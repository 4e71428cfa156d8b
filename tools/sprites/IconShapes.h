#pragma once

#include "Shape.h"

// The marks of the icons in a unit frame (about [-1, 1], y down), shared by both art sets so an icon
// means the same thing in each. `Place` puts them on a sprite.

namespace Glyph {
Shape Gear();
Shape Shirt();
/// A clockwise circular arrow.
Shape Restart();
/// Four rounded squares in a 2 x 2 grid.
Shape Grid();
Shape Cross(float width = 0.3f);
Shape Speaker();
/// The sound waves beside the speaker.
Shape Waves();
/// A phone seen from the front, as a frame around its screen.
Shape Phone();
/// The buzz lines either side of the phone.
Shape Buzz();
/// A diagonal bar from top-left to bottom-right.
Shape Slash(float width = 0.2f);
Shape Tick(float width = 0.3f);
Shape Play();
Shape Star(float outer = 0.5f, float inner = 0.22f);
}  // namespace Glyph
