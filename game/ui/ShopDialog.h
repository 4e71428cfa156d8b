#pragma once

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/fw/BaseDialog.h"

namespace lf {
class Button;
class Transform;
}  // namespace lf

/// The skin shop: one cell per skin of the catalogue, a preview character wearing the current
/// skin, and once per level a fixed amount of gold for a rewarded ad. Keeps the gold counter
/// drawn above itself while open.
class ShopDialog : public BaseDialog {
public:
    /// Parent of the skin cells.
    lf::Ref<lf::Transform> popup;
    /// The free-gold button: a text child and the images "ImgMoney" and "ImgVideo".
    lf::Ref<lf::Button> storeButton;
    /// One skin cell (carries a ShopCell).
    lf::Ref<lf::GameObject> cellPrefab;
    /// The ad scene of the free gold, and the stem of the close event's name.
    std::string storeScenePara = "store";
    /// Gold granted by one store ad.
    int32_t storeAddGold = 100;

    /// Redraws every cell and character (preview and level), the shop's red dot, and saves.
    void Refresh();
    /// The free-gold button's set-up: off, then on (and pulsing) once the store ad is ready,
    /// unless this level's store reward has been used.
    void InitStoreButton();
    /// The free-gold button's click: uses up the level's store reward and shows the store ad.
    void BuyGold();

    /// Lists the cells (replaces the base dialog's first frame).
    void Start() override;

protected:
    void OnClose() override;
};
