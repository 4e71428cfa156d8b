#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace lf {
class Sprite;
class Material;
}  // namespace lf

/// One skin. The shop's catalogue uses id, name, icon and price; a character's own skin table
/// (indexed by id) uses the body material and the decorations.
struct SkinDb {
    /// The skin's id (the player record stores ids).
    int32_t id = 0;
    /// Sent with the shop's analytics events as the model.
    std::string name;
    /// Shop icon; replaced in the pixel style.
    std::shared_ptr<lf::Sprite> icon;
    /// A level number stored with the skin; no behaviour depends on it.
    int32_t unlockLv = 0;
    /// Body material of a character wearing the skin.
    std::shared_ptr<lf::Material> material;
    /// Objects shown on a character only while it wears the skin.
    std::vector<lf::Ref<lf::GameObject>> decorations;
    /// Price in gold.
    int32_t priece = 0;
};
