/*
 * Collects both art sets into one list whose order follows the calls, HD first.
 */
#include "SpriteSets.h"

std::vector<Sprite> AllSprites() {
    std::vector<Sprite> sprites;
    AddHdPanels(sprites);
    AddHdBadges(sprites);
    AddHdIcons(sprites);
    AddHdWidgets(sprites);
    AddPixelPanels(sprites);
    AddPixelBadges(sprites);
    AddPixelIcons(sprites);
    AddPixelWidgets(sprites);
    return sprites;
}
