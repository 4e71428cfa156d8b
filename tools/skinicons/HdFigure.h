#pragma once

#include "Color.h"
#include "HdCanvas.h"
#include "Skins.h"

// The character as the HD shop icons draw it on a 192 x 192 canvas: a chibi ragdoll with a big round
// head, a bean of a body and stubby limbs, each part a raised toy piece with its own thin outline.

namespace Hd::Figure {
inline constexpr int Size = 192;
inline constexpr Vec2 Head{96, 86};              // centre of the head
inline constexpr Vec2 HeadRadii{49, 45};         // the head is a little wider than tall
inline constexpr float OutlineWidth = 3.5f;      // thin dark rim of every part
inline constexpr float EdgeHeight = 5.0f;        // darker lower edge of every part
inline constexpr Color FaceInk = Hex(0x2A2238);  // eyes and mouth
}  // namespace Hd::Figure

/// The four tones of a body colour: outline, lower edge, the colour itself and its light.
Tones BodyTones(uint32_t body);

/// A raised toy piece: `face` over its darker lower edge inside a thin outline, lit from the top;
/// top and bottom bound the face for its gradient.
void ToyPart(HdCanvas& canvas, const Shape& face, float top, float bottom, const Tones& tones,
             float outline = Hd::Figure::OutlineWidth, float edge = Hd::Figure::EdgeHeight);

/// A soft white highlight: an ellipse blurred by `softness`, clipped to `within`.
void Sheen(HdCanvas& canvas, const Shape& within, Vec2 centre, Vec2 radii, float alpha, float softness);

/// Body, limbs and head in the skin's colour, then the face.
void DrawHdFigure(HdCanvas& canvas, const Skin& skin);

/// The parts of a decoration that sit behind the head (ties, brims seen from below) and in front.
void DrawHdDecorationBehind(HdCanvas& canvas, const Skin& skin);
void DrawHdDecorationInFront(HdCanvas& canvas, const Skin& skin);
