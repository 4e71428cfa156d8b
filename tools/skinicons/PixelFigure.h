#pragma once

#include <string>
#include <utility>
#include <vector>

#include "PixelCanvas.h"
#include "SkinPalette.h"
#include "Skins.h"

// The character as the pixel shop icons draw it on a 32 x 32 grid: the HD figure's chibi ragdoll in
// flat bands of its body colour, its face and decoration placed pixel by pixel.

namespace Px::Figure {
inline constexpr int Size = 32;
}

/// Rows of a hand-placed drawing; each character maps to an ink through a legend, and any character
/// the legend does not name ('.') leaves the pixel alone.
using PixelRows = std::vector<std::string>;
using Legend = std::vector<std::pair<char, Ink>>;
void PaintRows(PixelCanvas& canvas, int x, int y, const PixelRows& rows, const Legend& legend);

/// Body, limbs, head and face in the skin's inks; no outline yet.
void DrawPixelFigure(PixelCanvas& canvas, const Skin& skin, BodyRamp body);

/// The skin's decoration over the finished figure; no outline yet.
void DrawPixelDecoration(PixelCanvas& canvas, const Skin& skin);
/// What the decoration needs after the outline: holes the outline filled in.
void FinishPixelDecoration(PixelCanvas& canvas, const Skin& skin);
