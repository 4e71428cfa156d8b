#pragma once

#include "Color.h"
#include "HdCanvas.h"
#include "Shape.h"

// The toy look of the HD set: every raised element sits on a darker lower edge inside a thin
// outline, its face runs from light at the top to the full colour, and a soft gloss crosses its top.

/// How thick a raised element looks, in pixels.
struct Relief {
    float edge = 10.0f;    // height of the darker lower edge
    float outline = 4.0f;  // thin rim around the silhouette
};

/// Glossy for buttons; matte for panels, which would look wet with a gloss.
enum class Finish { Glossy, Matte };

/// A raised rounded box; min and max bound its face, the lower edge hangs below max.y.
void ToySlab(HdCanvas& canvas, Vec2 min, Vec2 max, float radius, const Tones& tones, Relief relief,
             Finish finish = Finish::Glossy);

/// A raised disc; the lower edge hangs below the circle.
void ToyDisc(HdCanvas& canvas, Vec2 centre, float radius, const Tones& tones, Relief relief);

/// Any raised shape; top and bottom bound its face for the gradient and the gloss.
void ToyShape(HdCanvas& canvas, const Shape& face, float top, float bottom, const Tones& tones,
              Relief relief);

/// A flat mark laid on a face (an icon glyph): `fill` with a rim of `rim` pixels in `rimColor`
/// (none when 0) and a soft shadow `drop` pixels below it.
void Mark(HdCanvas& canvas, const Shape& shape, Color fill, Color rimColor, float rim, float drop);
