#pragma once

#include <glm/glm.hpp>

#include "engine/ui/RectTransform.h"

namespace lf {

class UiMesh;

/// The shapes an Image is made of, in the image's local space.
namespace ImageMesh {

/// The whole rect showing the whole texture.
void Simple(UiMesh& mesh, const RectTransform::Rect& r);
/// Nine slices: `border` (left, bottom, right, top) in local units, `uvBorder` as texture
/// fractions. Borders wider than the rect shrink in proportion.
void Sliced(UiMesh& mesh, const RectTransform::Rect& r, glm::vec4 border, glm::vec4 uvBorder,
            bool fillCenter);
/// A strip of `amount` of the rect from the left (origin 0) or the right (origin 1).
void FillHorizontal(UiMesh& mesh, const RectTransform::Rect& r, float amount, int origin);
/// A strip of `amount` of the rect from the bottom (origin 0) or the top (origin 1).
void FillVertical(UiMesh& mesh, const RectTransform::Rect& r, float amount, int origin);
/// A sector of `amount` of a full turn around the centre, starting at the bottom (0), right (1),
/// top (2) or left (3); the sector's edge runs along the rect's border.
void FillRadial360(UiMesh& mesh, const RectTransform::Rect& r, float amount, int origin, bool clockwise);

}  // namespace ImageMesh

}  // namespace lf
