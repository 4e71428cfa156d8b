/*
 * Keeps the icon marks as rows of text and can cut an "off" bar through a copy of one. Each
 * accessor builds its bitmap on the first call and returns a reference to that same static object,
 * so the reference stays valid while the program runs. Rows within a bitmap have equal length,
 * which the width taken from the first row relies on.
 */
#include "PixelMarks.h"

#include <algorithm>
#include <cmath>

namespace Marks {

const Bitmap& Gear() {
    // The odd 11 x 11 size gives the wheel a true centre pixel, and the pattern looks the same
    // after a quarter turn.
    static const Bitmap b{
        "....###....", ".##.###.##.", ".#########.", "..#######..", "####...####", "####...####",
        "####...####", "..#######..", ".#########.", ".##.###.##.", "....###....",
    };
    return b;
}

const Bitmap& Shirt() {
    static const Bitmap b{
        "...##..##...", ".####..####.", "############", "############", ".##########.",
        "..########..", "..########..", "..########..", "..########..", "..########..",
    };
    return b;
}

const Bitmap& Restart() {
    static const Bitmap b{
        "...##.......", "...###......", ".######.....", ".##.###.....", "##..##......", "##........##",
        "##........##", "##........##", ".##......##.", ".####..####.", "..########..", "....####....",
    };
    return b;
}

const Bitmap& Grid() {
    static const Bitmap b{
        ".###....###.", "#####..#####", "#####..#####", "#####..#####", ".###....###.", "............",
        "............", ".###....###.", "#####..#####", "#####..#####", "#####..#####", ".###....###.",
    };
    return b;
}

const Bitmap& Cross() {
    static const Bitmap b{
        "##......##", "###....###", ".###..###.", "..######..", "...####...",
        "...####...", "..######..", ".###..###.", "###....###", "##......##",
    };
    return b;
}

const Bitmap& Speaker() {
    static const Bitmap b{
        "......#.....", ".....##...#.", "....###.#..#", "#######..#.#", "#######..#.#",
        "#######..#.#", "#######..#.#", "....###.#..#", ".....##...#.", "......#.....",
    };
    return b;
}

const Bitmap& Phone() {
    // The outer buzz lines are two rows shorter than the inner ones, and a clear column separates
    // them from each other and from the body.
    static const Bitmap b{
        ".....####.....", "....######....", "..#.#....#.#..", "#.#.#....#.#.#", "#.#.#....#.#.#",
        "#.#.#....#.#.#", "..#.#....#.#..", "....######....", "....##..##....", ".....####.....",
    };
    return b;
}

const Bitmap& Tick() {
    static const Bitmap b{
        "..........##", ".........###", "........###.", ".......###..", "##....###...",
        "###..###....", ".######.....", "..####......", "...##.......",
    };
    return b;
}

const Bitmap& Play() {
    static const Bitmap b{
        "#....", "##...", "###..", "####.", "###..", "##...", "#....",
    };
    return b;
}

const Bitmap& Star() {
    // Small enough for the coin faces, which place it by its size.
    static const Bitmap b{
        "..#..", ".###.", "#####", ".###.", ".#.#.",
    };
    return b;
}

}  // namespace Marks

Bitmap WithSlash(const Bitmap& mark) {
    // Works on a copy because the marks are shared static objects.
    Bitmap out = mark;
    const int w = BitmapWidth(mark);
    const int h = BitmapHeight(mark);
    for (int r = 0; r < h; ++r) {
        // The bar covers columns c and c + 1, so c ends at w - 2. For a 12 x 10 mark, row 4 gives
        // 40 / 9, rounded to 4: bar on columns 4 and 5, gaps on 3 and 6. The max avoids dividing
        // by zero for a single row.
        const int c = static_cast<int>(std::lround(static_cast<double>(r) * (w - 2) / std::max(1, h - 1)));
        for (int k = -1; k <= 2; ++k) {
            const int col = c + k;
            // The gap overwrites the mark's own pixels; parts falling outside the bitmap are
            // dropped.
            if (col >= 0 && col < w) out[r][col] = (k == -1 || k == 2) ? 'o' : '#';
        }
    }
    return out;
}
