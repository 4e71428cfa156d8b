#pragma once

#include <vector>

#include "Image.h"
#include "Sprite.h"

/// One picture of every sprite for reviewing the art: HD at 1x, pixel art at 1x and 4x, and each
/// nine-sliced sprite stretched by its borders, on a checkerboard that shows transparency.
Image ContactSheet(const std::vector<Sprite>& sprites);
