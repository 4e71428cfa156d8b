#pragma once

#include <array>
#include <cstdint>

// The skin catalogue as the icons need it (docs/skins.md): each skin is the same character in its
// own body colour, with its own decoration and a face that suits it.

enum class Decoration {
    None,
    Cap,
    Sunglasses,
    Sweatband,
    StrawHat,
    Headphones,
    Horns,
    Halo,
    Headband,
    Crown
};

enum class Eyes {
    Round,       // open, with a glint
    Happy,       // closed upwards, ^ ^
    Closed,      // closed downwards, enjoying something
    Lidded,      // half closed, pleased with itself
    Sly,         // open, the inner corners frowning
    Determined,  // white eyes narrowed at the inner corners
    Hidden,      // behind the decoration
};

enum class Mouth { Smile, Grin, Smirk, Fang, Flat };

struct Skin {
    int id = 0;  // also its place in the shop list
    const char* name = "";
    uint32_t body = 0;  // 0xRRGGBB
    Decoration decoration = Decoration::None;
    Eyes eyes = Eyes::Round;
    Mouth mouth = Mouth::Smile;
    bool blush = true;
};

/// How many skins the catalogue has.
inline constexpr int SkinCount = 10;

/// Every skin, in shop order.
const std::array<Skin, SkinCount>& AllSkins();
