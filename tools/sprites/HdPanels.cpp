#include "HdStyle.h"
#include "SpriteSets.h"

namespace {

// Light blue-grey tones of a shop cell: it must stay quiet behind the skin it shows.
constexpr Tones Cell{Hex(0x6A84A6), Hex(0xB5C6DD), Hex(0xEEF4FD), Hex(0xFFFFFF)};

/// 160 x 128 with 36 px corners; the borders keep the corners and the lower edge unstretched.
Sprite Button(const char* name, const Tones& tones) {
    HdCanvas c(160, 128);
    ToySlab(c, {5, 5}, {155, 111}, 36, tones, {12, 4});
    return MakeSprite(name, c, {48, 56, 48, 44});
}

Sprite Panel() {
    HdCanvas c(192, 192);
    ToySlab(c, {5, 5}, {187, 173}, 44, Hd::Cream, {14, 4}, Finish::Matte);
    return MakeSprite("panel", c, {56, 72, 56, 56});
}

Sprite PanelHeader() {
    HdCanvas c(192, 96);
    ToySlab(c, {5, 5}, {187, 81}, 30, Hd::Blue, {10, 4});
    return MakeSprite("panel_header", c, {40, 48, 40, 40});
}

Sprite Toast() {
    HdCanvas c(128, 80);
    const Shape body = RoundBox({4, 4}, {124, 76}, 26);
    c.Fill(body, Hex(0x1E2233, 0.82f));
    // A faint light rim keeps the edge readable over dark scenes too.
    c.Fill(Outline(Grow(body, -1.5f), 2.0f), WithAlpha(Hd::White, 0.14f));
    return MakeSprite("toast", c, {32, 32, 32, 32});
}

Sprite GoldBackground() {
    HdCanvas c(256, 88);
    const Shape pill = RoundBox({4, 8}, {252, 80}, 36);
    c.Fill(pill, Hex(0x1E2233, 0.55f));
    c.Fill(Outline(Grow(pill, -1.5f), 2.5f), WithAlpha(Hd::White, 0.22f));
    // The coin icon sits in this darker socket at the left end; rounded like the pill, it stretches
    // with it.
    c.Fill(RoundBox({14, 14}, {74, 74}, 30), Hex(0x1E2233, 0.35f));
    return MakeSprite("gold_bg", c, {88, 40, 44, 40});
}

void CellBody(HdCanvas& c) {
    ToySlab(c, {5, 5}, {139, 129}, 28, Cell, {10, 4}, Finish::Matte);
}

Sprite CellBackground() {
    HdCanvas c(144, 144);
    CellBody(c);
    return MakeSprite("cell_bg", c, {40, 50, 40, 40});
}

Sprite CellSelected() {
    HdCanvas c(144, 144);
    CellBody(c);
    const Shape face = RoundBox({5, 5}, {139, 129}, 28);
    const Shape silhouette = Union(face, Move(face, {0, 10}));
    // A thick gold rim over the outline marks the chosen skin.
    c.Fill(Subtract(Grow(silhouette, 4), Grow(silhouette, -4)),
           VerticalGradient(0, Hd::Gold.light, 144, Hd::Gold.edge));
    c.Fill(Outline(Grow(silhouette, 4), 1.5f), Hd::Gold.outline);
    c.Fill(Outline(Grow(silhouette, -4), 1.5f), WithAlpha(Hd::Gold.outline, 0.6f));
    return MakeSprite("cell_selected", c, {40, 50, 40, 40});
}

Sprite BarBackground() {
    HdCanvas c(96, 44);
    const Shape trough = RoundBox({2, 2}, {94, 42}, 20);
    c.Fill(trough, Hex(0x1E2233, 0.85f));
    // Inner shadow at the top and a light lip at the bottom make it read as sunk in.
    c.Fill(Intersect(trough, Subtract(trough, Move(trough, {0, 4}))), Hex(0x000000, 0.35f));
    c.Fill(Intersect(trough, Subtract(trough, Move(trough, {0, -2}))), WithAlpha(Hd::White, 0.25f));
    return MakeSprite("bar_bg", c, {22, 21, 22, 21});
}

Sprite BarFill() {
    HdCanvas c(96, 36);
    const Shape pill = RoundBox({1, 1}, {95, 35}, 17);
    c.Fill(pill, Hd::Green.outline);
    const Shape face = Grow(pill, -2.5f);
    c.Fill(face, VerticalGradient(3, Hd::Green.light, 33, Hd::Green.edge));
    c.Fill(RoundBox({9, 6}, {87, 15}, 4.5f),
           VerticalGradient(6, WithAlpha(Hd::White, 0.6f), 15, WithAlpha(Hd::White, 0.15f)));
    return MakeSprite("bar_fill", c, {18, 17, 18, 17});
}

}  // namespace

void AddHdPanels(std::vector<Sprite>& out) {
    out.push_back(Button("btn_enable", Hd::Green));
    out.push_back(Button("btn_disable", Hd::Grey));
    out.push_back(Button("btn_blue", Hd::Blue));
    out.push_back(Button("btn_orange", Hd::Orange));
    out.push_back(Panel());
    out.push_back(PanelHeader());
    out.push_back(Toast());
    out.push_back(GoldBackground());
    out.push_back(CellBackground());
    out.push_back(CellSelected());
    out.push_back(BarBackground());
    out.push_back(BarFill());
}
