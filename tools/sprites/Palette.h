#pragma once

#include <array>
#include <cstdint>

#include "Color.h"

/// The pixel art set's whole palette: every pixel of every "_ios" sprite is one of these.
enum class Ink : uint8_t {
    Clear,
    Outline,
    White,
    Grey1,  // 1 lightest ... 3 darkest in each ramp
    Grey2,
    Grey3,
    Green1,
    Green2,
    Green3,
    Blue1,
    Blue2,
    Blue3,
    Orange1,
    Orange2,
    Orange3,
    Gold1,
    Gold2,
    Gold3,
    Gold4,
    Red1,
    Red2,
    Red3,
    Purple1,
    Purple2,
    Purple3,
    Cream1,
    Cream2,
    Cream3,
    Trough,  // inside of the progress bar
    Shade,   // translucent dark, for toasts and the gold counter
    Count,
};

/// The colour of an ink.
Color InkColor(Ink ink);

/// A ramp of three inks, lightest first, plus the colour of the lower edge.
struct Ramp {
    Ink light;
    Ink face;
    Ink edge;
};

namespace Px {
inline constexpr Ramp Green{Ink::Green1, Ink::Green2, Ink::Green3};
inline constexpr Ramp Grey{Ink::Grey1, Ink::Grey2, Ink::Grey3};
inline constexpr Ramp Blue{Ink::Blue1, Ink::Blue2, Ink::Blue3};
inline constexpr Ramp Orange{Ink::Orange1, Ink::Orange2, Ink::Orange3};
inline constexpr Ramp Red{Ink::Red1, Ink::Red2, Ink::Red3};
inline constexpr Ramp Gold{Ink::Gold1, Ink::Gold2, Ink::Gold3};
inline constexpr Ramp Purple{Ink::Purple1, Ink::Purple2, Ink::Purple3};
inline constexpr Ramp Cream{Ink::White, Ink::Cream1, Ink::Cream3};
inline constexpr Ramp Cell{Ink::White, Ink::Grey1, Ink::Grey2};
}  // namespace Px
