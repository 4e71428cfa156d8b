#pragma once

#include <vector>

#include "Sprite.h"

// Each function appends one family of sprites. HD and pixel art versions share names; the pixel
// ones carry the "_ios" suffix.

void AddHdPanels(std::vector<Sprite>& out);   // buttons, panels, toast, gold pill, cells, bars
void AddHdBadges(std::vector<Sprite>& out);   // video, money, free, coin, dot, toggle, check
void AddHdIcons(std::vector<Sprite>& out);    // round HUD buttons
void AddHdWidgets(std::vector<Sprite>& out);  // spinner, wheel, wheel pointer

void AddPixelPanels(std::vector<Sprite>& out);
void AddPixelBadges(std::vector<Sprite>& out);
void AddPixelIcons(std::vector<Sprite>& out);
void AddPixelWidgets(std::vector<Sprite>& out);

/// Every sprite of both sets, in a fixed order.
std::vector<Sprite> AllSprites();
