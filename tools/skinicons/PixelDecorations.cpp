/*
 * Paints a skin's headgear or eyewear over the pixel figure from rows of characters.
 * DrawPixelDecoration builds the legends that turn characters into inks, then picks one painter by
 * the skin's decoration, and each painter hands its rows to PaintRows. Dots leave the figure
 * showing through, so the figure must already be on the canvas. The outline pass comes after the
 * painting, and FinishPixelDecoration after the outline.
 */
#include "PixelFigure.h"

namespace {

// Each decoration is drawn on the whole 32-pixel width from its first row, so it lines up with the
// figure by eye. The figure's head spans columns 8-23 and rows 7-20; its outline comes later.

void Cap(PixelCanvas& c, const Legend& legend) {
    // Eight rows from row 4 end at row 11, where the dark line separates the brim from the face.
    // The head's glints at rows 10 and 11 are painted over.
    PaintRows(c, 0, 4,
              {
                  "...............nn...............",
                  "..............wwww..............",
                  "............wwwwwwww............",
                  "..........wwwwwnnwwwww..........",
                  ".........wwwwwwwwwwwwww.........",
                  "........gggggggggggggggg........",
                  ".......nnnnnnnnnnnnnnnnnn.......",
                  "........kkkkkkkkkkkkkkkk........",
              },
              legend);
}

// The lenses cover rows 14 to 17, where other skins have their eyes; the skin that wears them uses
// Eyes::Hidden, so nothing is drawn underneath. Columns 15 and 16 stay open between the lenses
// below the top bar.
void Sunglasses(PixelCanvas& c, const Legend& legend) {
    PaintRows(c, 0, 13,
              {
                  ".......kkkkkkkkkkkkkkkkkk.......",
                  "........kwwccck..kwwccck........",
                  "........kwcccck..kwcccck........",
                  ".........kccck....kccck.........",
                  "..........kkk......kkk..........",
              },
              legend);
}

// Covers rows 9 to 11, ending above the eyes, which start at row 14.
void Sweatband(PixelCanvas& c, const Legend& legend) {
    PaintRows(c, 0, 9,
              {
                  ".........wwwwwwwwwwwwww.........",
                  "........wwwwwwwwwwwwwwww........",
                  "........gggggggggggggggg........",
              },
              legend);
}

// The brim reaches columns 3 to 28, well past the head, and the dark row 11 below it spans only
// the head's columns 8 to 23.
void StrawHat(PixelCanvas& c, const Legend& legend) {
    PaintRows(c, 0, 2,
              {
                  ".............yyyyyy.............",
                  "...........yyyyyyyyyy...........",
                  "..........yyyyyyyyyyyy..........",
                  "..........yyyyyyyyyyyy..........",
                  "..........rrrrrrrrrrrr..........",
                  "..........YYYYYYYYYYYY..........",
                  "....yyyyyyyyyyyyyyyyyyyyyyyy....",
                  "...yyyyyyyyyyyyyyyyyyyyyyyyyy...",
                  "....YYYYYYYYYYYYYYYYYYYYYYYY....",
                  "........kkkkkkkkkkkkkkkk........",
              },
              legend);
}

// The cups sit at columns 4 to 7 and 24 to 27, overlapping the rim of the head. Only the left cup
// has a white glint, so the rows are not an exact mirror image.
void Headphones(PixelCanvas& c, const Legend& legend) {
    PaintRows(c, 0, 4,
              {
                  "...........cccccccccc...........",
                  ".........cc..........cc.........",
                  "........c..............c........",
                  ".......c................c.......",
                  "......c..................c......",
                  "......c..................c......",
                  ".....rr..................rr.....",
                  "....wrrc................crrr....",
                  "....rrrc................crrr....",
                  "....rrrc................crrr....",
                  "....rrrc................crrr....",
                  "....rrrc................crrr....",
                  "....RRRc................cRRR....",
                  ".....RR..................RR.....",
              },
              legend);
}

// Rows 2 to 6 stop just above the head's first row, 7.
void Horns(PixelCanvas& c, const Legend& legend) {
    PaintRows(c, 0, 2,
              {
                  ".........c............c.........",
                  ".........cc..........cc.........",
                  "..........cc........cc..........",
                  "..........ccc......ccc..........",
                  "...........ccc....ccc...........",
              },
              legend);
}

// Needs the gold legend: 'd' has no ink in the general one, and 'g' would give Ghost's shade. The
// eight dots in the middle row are the hole that FinishPixelDecoration clears again.
void Halo(PixelCanvas& c, const Legend& legend) {
    PaintRows(c, 0, 1,
              {
                  "............GGGGGGGG............",
                  "..........gg........gg..........",
                  "............dddddddd............",
              },
              legend);
}

// The band lies on rows 10 and 11; the knot and its two loose ends stick out to the right, up to
// column 29. The lower row is shaded only across the head, columns 8 to 23.
void Headband(PixelCanvas& c, const Legend& legend) {
    PaintRows(c, 0, 8,
              {
                  "............................rr..",
                  "..........................rrr...",
                  "........rrrrrrrrrrrrrrrrrrr.....",
                  "........RRRRRRRRRRRRRRRRrrr.....",
                  "..........................rrr...",
                  "...........................RRr..",
              },
              legend);
}

// Drawn with the gold legend like the halo. The base ends at row 5, which leaves row 6 free above
// the head.
void Crown(PixelCanvas& c, const Legend& legend) {
    PaintRows(c, 0, 1,
              {
                  "...........G...GG...G...........",
                  "...........gg.gggg.gg...........",
                  "...........gggggggggg...........",
                  "...........ggrgrrgrgg...........",
                  "...........dddddddddd...........",
              },
              legend);
}

}  // namespace

void DrawPixelDecoration(PixelCanvas& c, const Skin& skin) {
    // These numbers are rows of AllSkins, so reordering the catalogue recolours the decorations.
    // They are looked up for every skin, even an undecorated one, and BodyInks throws if the
    // catalogue is too short.
    const BodyRamp ocean = BodyInks(1);
    const BodyRamp cherry = BodyInks(6);
    const BodyRamp ghost = BodyInks(7);
    const BodyRamp ninja = BodyInks(8);
    // The decorations borrow other skins' inks (navy from Ocean's shade, red from Cherry, charcoal
    // from Ninja, the white's shade from Ghost) so the set stays within a small palette.
    const Legend legend{{'k', Ink::Outline}, {'w', Ink::White},     {'g', ghost.shade},
                        {'n', ocean.shade},  {'c', ninja.face},     {'r', cherry.face},
                        {'R', cherry.shade}, {'y', SkinInk::Straw}, {'Y', SkinInk::StrawShade},
                        {'G', Ink::Gold1},   {'D', Ink::Gold3}};
    // Here 'g' is the middle gold instead of Ghost's shade, which is why the halo and crown get a
    // legend of their own.
    const Legend gold{{'G', Ink::Gold1}, {'g', Ink::Gold2}, {'d', Ink::Gold3}, {'r', cherry.face}};
    switch (skin.decoration) {
        case Decoration::None:
            break;
        case Decoration::Cap:
            Cap(c, legend);
            break;
        case Decoration::Sunglasses:
            Sunglasses(c, legend);
            break;
        case Decoration::Sweatband:
            Sweatband(c, legend);
            break;
        case Decoration::StrawHat:
            StrawHat(c, legend);
            break;
        case Decoration::Headphones:
            Headphones(c, legend);
            break;
        case Decoration::Horns:
            Horns(c, legend);
            break;
        case Decoration::Halo:
            Halo(c, gold);
            break;
        case Decoration::Headband:
            Headband(c, legend);
            break;
        case Decoration::Crown:
            Crown(c, gold);
            break;
    }
}

void FinishPixelDecoration(PixelCanvas& c, const Skin& skin) {
    // The halo's hole, which the outline filled in.
    if (skin.decoration == Decoration::Halo) {
        // Columns 12 to 19 of row 2 match the dots in Halo's second row, as that drawing starts at
        // row 1. If the halo moves, these numbers must move with it.
        for (int x = 12; x < 20; ++x) c.Set(x, 2, Ink::Clear);
    }
}
