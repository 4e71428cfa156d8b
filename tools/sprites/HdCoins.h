#pragma once

#include "Color.h"
#include "HdCanvas.h"

/// A coin seen from the front: outline, a thick rim, a raised face with a star, a shine.
void CoinFace(HdCanvas& canvas, Vec2 centre, float radius, const Tones& tones);

/// One coin of a stack, seen from above at an angle: an elliptic top over its edge band.
void StackedCoin(HdCanvas& canvas, Vec2 top, Vec2 radii, float thickness, const Tones& tones);
