#pragma once

#include <vector>

#include "Skins.h"
#include "Sprite.h"

/// The HD shop icon of a skin, "skin_<id>" (192 x 192).
Sprite HdSkinIcon(const Skin& skin);
/// The pixel shop icon of the skin at `position` in the shop list, "skin_<position>" (32 x 32).
Sprite PixelSkinIcon(const Skin& skin, int position);
