#pragma once

#include "Palette.h"
#include "PixelCanvas.h"

// The toy look of the pixel set in flat bands: a face over a darker lower edge, a light band at the
// top, a white glint. Callers draw the dark outline last, around the finished silhouette.

/// A raised rounded box whose face covers pixels x0..x1-1, y0..y1-1; the edge hangs below it.
void PixelSlab(PixelCanvas& canvas, int x0, int y0, int x1, int y1, float radius, const Ramp& ramp, int edge,
               bool glossy = true);

/// A raised disc whose face covers the pixel centres within `radius` of `centre`.
void PixelDisc(PixelCanvas& canvas, Vec2 centre, float radius, const Ramp& ramp, int edge);

/// Lights the top pixel of every column run of `ink` (those with nothing painted above): light
/// falling from above on a flat mark.
void LightTops(PixelCanvas& canvas, Ink ink, Ink light);
