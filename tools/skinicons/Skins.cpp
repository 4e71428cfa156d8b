/*
 * Holds the fixed table from which the icons take their body colour, decoration and face.
 */
#include "Skins.h"

const std::array<Skin, SkinCount>& AllSkins() {
    // Built on the first call and kept afterwards, so the returned reference stays valid. Keep the
    // rows in id order: body inks find their colour by row, and the pixel decorations borrow from
    // rows 1, 6, 7 and 8.
    static const std::array<Skin, SkinCount> skins = {{
        {0, "Classic", 0xF28C28, Decoration::None, Eyes::Round, Mouth::Smile, true},
        {1, "Ocean", 0x2E86DE, Decoration::Cap, Eyes::Round, Mouth::Grin, true},
        {2, "Lime", 0x7BC043, Decoration::Sunglasses, Eyes::Hidden, Mouth::Smirk, false},
        {3, "Berry", 0xB33771, Decoration::Sweatband, Eyes::Happy, Mouth::Grin, true},
        {4, "Sunny", 0xF9CA24, Decoration::StrawHat, Eyes::Round, Mouth::Smile, true},
        {5, "Mint", 0x1ABC9C, Decoration::Headphones, Eyes::Closed, Mouth::Smile, true},
        {6, "Cherry", 0xE74C3C, Decoration::Horns, Eyes::Sly, Mouth::Fang, false},
        {7, "Ghost", 0xECF0F1, Decoration::Halo, Eyes::Round, Mouth::Smile, true},
        {8, "Ninja", 0x34495E, Decoration::Headband, Eyes::Determined, Mouth::Flat, false},
        {9, "King", 0x6C3483, Decoration::Crown, Eyes::Lidded, Mouth::Smile, true},
    }};
    return skins;
}
