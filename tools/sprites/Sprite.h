#pragma once

#include <array>
#include <string>

#include "HdCanvas.h"
#include "Image.h"
#include "PixelCanvas.h"

/// One UI sprite as the game loads it: a texture plus its nine-slice border.
struct Sprite {
    std::string name;
    Image image;
    std::array<int, 4> border{};  // left, bottom, right, top in pixels; all 0 when not sliced
    bool pixelArt = false;        // pixel art is sampled with nearest filtering
};

/// An HD sprite from a finished canvas.
Sprite MakeSprite(std::string name, const HdCanvas& canvas, std::array<int, 4> border = {});
/// A pixel art sprite from a finished canvas; the game's name for the pixel set is the "_ios" suffix.
Sprite MakeSprite(std::string name, const PixelCanvas& canvas, std::array<int, 4> border = {});
