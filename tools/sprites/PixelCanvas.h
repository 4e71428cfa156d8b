#pragma once

#include <string>
#include <vector>

#include "Image.h"
#include "Palette.h"
#include "Shape.h"

/// Canvas for the pixel art set: a grid of palette inks. A shape covers a pixel when it contains the
/// pixel's centre, so edges stay hard and every stroke lands on the integer grid.
class PixelCanvas {
public:
    PixelCanvas(int width, int height);

    void Fill(const Shape& shape, Ink ink);
    /// Fills only pixels already painted (not clear) inside the shape: shading within a silhouette.
    void Shade(const Shape& shape, Ink ink);
    void Set(int x, int y, Ink ink);
    Ink Get(int x, int y) const;
    /// Draws a 1-pixel rim of `ink` around everything painted, on the clear pixels next to it
    /// (four-neighbour, which keeps diagonal steps soft).
    void Outline(Ink ink);
    /// Draws rows of a bitmap: '#' is `ink`, 'o' is `second`, anything else is left alone.
    void Blit(int x, int y, const std::vector<std::string>& rows, Ink ink, Ink second = Ink::Clear);
    /// Draws a bitmap as a mark on a face: `ink` with a one-pixel rim of `rim` around it (clear for
    /// none) and a drop shadow of `shadow` one pixel below (clear for none).
    void Stamp(int x, int y, const std::vector<std::string>& rows, Ink ink, Ink rim, Ink shadow = Ink::Clear);

    int Width() const { return width; }
    int Height() const { return height; }
    Image Resolve() const;

private:
    int width;
    int height;
    std::vector<Ink> pixels;
};
