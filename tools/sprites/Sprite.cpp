/*
 * Turns a finished canvas into a named sprite, with one overload per canvas type choosing name and
 * filtering.
 */
#include "Sprite.h"

#include <utility>

Sprite MakeSprite(std::string name, const HdCanvas& canvas, std::array<int, 4> border) {
    Image image = canvas.Resolve();
    BleedEdges(image);
    return {std::move(name), std::move(image), border, false};
}

Sprite MakeSprite(std::string name, const PixelCanvas& canvas, std::array<int, 4> border) {
    return {std::move(name) + "_ios", canvas.Resolve(), border, true};
}
