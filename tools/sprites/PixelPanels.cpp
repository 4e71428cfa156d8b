/*
 * Draws the buttons, panels, cells and bars of the pixel set and appends them to the caller's
 * list. Raised pieces start from PixelSlab, while flat or sunken ones fill a rounded box directly,
 * and details are shaded on top. Each builder finishes with Outline, which needs clear pixels
 * around the body, and passes four numbers with the canvas to MakeSprite.
 */
#include "PixelStyle.h"
#include "SpriteSets.h"

namespace {

/// 24 x 20 with 5 px corners and a 3 px lower edge.
Sprite Button(const char* name, const Ramp& ramp) {
    PixelCanvas c(24, 20);
    // The face ends at y = 16 and the edge adds 3, so the body stops at 19 and leaves the last of
    // the 20 rows for the outline.
    PixelSlab(c, 1, 1, 23, 16, 5, ramp, 3);
    c.Outline(Ink::Outline);
    return MakeSprite(name, c, {6, 8, 6, 6});
}

Sprite Panel() {
    PixelCanvas c(32, 32);
    PixelSlab(c, 1, 1, 31, 27, 6, Px::Cream, 4, false);
    // A line of the middle tone where the face meets the edge.
    c.Shade(Intersect(Move(RoundBox({1, 1}, {31, 27}, 6), {0, 1}), HalfPlane({0, 26}, {0, -1})), Ink::Cream2);
    // Repainting the face hides the middle tone inside it, leaving only the line just below. This
    // fill must follow the Shade above and use the same box as the slab.
    c.Fill(RoundBox({1, 1}, {31, 27}, 6), Ink::Cream1);
    c.Outline(Ink::Outline);
    return MakeSprite("panel", c, {8, 10, 8, 8});
}

Sprite PanelHeader() {
    PixelCanvas c(32, 16);
    PixelSlab(c, 1, 1, 31, 12, 4, Px::Blue, 2);
    c.Outline(Ink::Outline);
    return MakeSprite("panel_header", c, {6, 7, 6, 5});
}

Sprite Toast() {
    PixelCanvas c(24, 16);
    // The translucent ink still counts as painted, so Outline runs around the toast and not across
    // it.
    c.Fill(RoundBox({1, 1}, {23, 15}, 4), Ink::Shade);
    c.Outline(Ink::Outline);
    return MakeSprite("toast", c, {6, 6, 6, 6});
}

Sprite GoldBackground() {
    PixelCanvas c(48, 16);
    c.Fill(RoundBox({1, 1}, {47, 15}, 7), Ink::Shade);
    // The socket for the coin icon at the left end.
    c.Fill(Circle({8, 8}, 5.5f), Ink::Outline);
    c.Outline(Ink::Outline);
    return MakeSprite("gold_bg", c, {16, 7, 8, 7});
}

// Shared by both cell sprites so that their bodies match; the gold rim in CellSelected depends on
// these numbers.
void CellBody(PixelCanvas& c) {
    PixelSlab(c, 1, 1, 23, 20, 4, Px::Cell, 2, false);
}

Sprite CellBackground() {
    PixelCanvas c(24, 24);
    CellBody(c);
    c.Outline(Ink::Outline);
    return MakeSprite("cell_bg", c, {6, 8, 6, 6});
}

Sprite CellSelected() {
    PixelCanvas c(24, 24);
    CellBody(c);
    // A two-pixel gold rim inside the outline: light on top, darker below.
    const Shape silhouette = Union(RoundBox({1, 1}, {23, 20}, 4), RoundBox({1, 3}, {23, 22}, 4));
    c.Shade(Subtract(silhouette, Grow(silhouette, -2)), Ink::Gold2);
    // Repaints the part of the same ring below y = 17, so it has to follow the lighter gold.
    c.Shade(Intersect(Subtract(silhouette, Grow(silhouette, -2)), HalfPlane({0, 17}, {0, -1})), Ink::Gold3);
    c.Outline(Ink::Outline);
    return MakeSprite("cell_selected", c, {6, 8, 6, 6});
}

Sprite BarBackground() {
    PixelCanvas c(16, 12);
    const Shape trough = RoundBox({1, 1}, {15, 11}, 4);
    c.Fill(trough, Ink::Trough);
    // Shadow along the inside top: the trough is sunk in.
    c.Shade(Subtract(trough, Move(trough, {0, 1})), Ink::Outline);
    c.Outline(Ink::Outline);
    return MakeSprite("bar_bg", c, {5, 5, 5, 5});
}

Sprite BarFill() {
    PixelCanvas c(16, 10);
    const Shape pill = RoundBox({1, 1}, {15, 9}, 3);
    c.Fill(pill, Ink::Green2);
    // Subtracting a copy moved up by one leaves the bottom pixel line, the reverse of the sunken
    // trough in BarBackground.
    c.Shade(Subtract(pill, Move(pill, {0, -1})), Ink::Green3);
    c.Fill(RoundBox({3, 2}, {13, 4}, 1), Ink::Green1);
    c.Outline(Ink::Outline);
    return MakeSprite("bar_fill", c, {4, 4, 4, 4});
}

}  // namespace

void AddPixelPanels(std::vector<Sprite>& out) {
    out.push_back(Button("btn_enable", Px::Green));
    out.push_back(Button("btn_disable", Px::Grey));
    out.push_back(Button("btn_blue", Px::Blue));
    out.push_back(Button("btn_orange", Px::Orange));
    out.push_back(Panel());
    out.push_back(PanelHeader());
    out.push_back(Toast());
    out.push_back(GoldBackground());
    out.push_back(CellBackground());
    out.push_back(CellSelected());
    out.push_back(BarBackground());
    out.push_back(BarFill());
}
