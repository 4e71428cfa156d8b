/*
 * Maps each palette ink to its colour through a constant table indexed by the enum value.
 */
#include "Palette.h"

Color InkColor(Ink ink) {
    // Entries must stay in the order of Ink. A missing one still compiles, but shifts the later
    // colours and leaves a default Color at the end. Ink::Count is not a valid argument, as it
    // indexes past the table.
    static constexpr std::array<Color, static_cast<size_t>(Ink::Count)> Colors = {
        Color{0, 0, 0, 0},
        Hex(0x1B1A2A),  // Outline
        Hex(0xFFFFFF),
        Hex(0xE2E6EC),  // Grey
        Hex(0xA9B1BE),       Hex(0x6F7888),
        Hex(0x9CF281),  // Green
        Hex(0x43C552),       Hex(0x23843A),
        Hex(0x94D8FF),  // Blue
        Hex(0x3A9DF0),       Hex(0x235EB3),
        Hex(0xFFCE6E),  // Orange
        Hex(0xFF8F20),       Hex(0xC55912),
        Hex(0xFFF4A6),  // Gold
        Hex(0xFFC92F),       Hex(0xDA8E16), Hex(0x8D540F),
        Hex(0xFF8F8F),  // Red
        Hex(0xEA3B46),       Hex(0xA3202F),
        Hex(0xCDB0FF),  // Purple
        Hex(0x9C6BFF),       Hex(0x6A3CC0),
        Hex(0xFFFAF0),  // Cream
        Hex(0xEADCC4),       Hex(0xBFA583),
        Hex(0x3A3F55),        // Trough
        Hex(0x1B1A2A, 0.8f),  // Shade
    };
    return Colors[static_cast<size_t>(ink)];
}
