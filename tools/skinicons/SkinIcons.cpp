/*
 * Runs the drawing steps of each icon style on a fresh canvas and wraps the result as a named
 * sprite.
 */
#include "SkinIcons.h"

#include <string>

#include "HdFigure.h"
#include "PixelFigure.h"

Sprite HdSkinIcon(const Skin& skin) {
    HdCanvas c(Hd::Figure::Size, Hd::Figure::Size);
    DrawHdFigure(c, skin);
    return MakeSprite("skin_" + std::to_string(skin.id), c);
}

Sprite PixelSkinIcon(const Skin& skin, int position) {
    PixelCanvas c(Px::Figure::Size, Px::Figure::Size);
    DrawPixelFigure(c, skin, BodyInks(position));
    DrawPixelDecoration(c, skin);
    // Outlining after the decoration gives it a rim too; the finishing step then reopens the halo.
    c.Outline(Ink::Outline);
    FinishPixelDecoration(c, skin);
    return {"skin_" + std::to_string(position), ResolveSkinIcon(c), {}, true};
}
