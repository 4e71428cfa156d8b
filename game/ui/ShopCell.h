#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/manager/SkinDb.h"

namespace lf {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace lf

/// One skin of the shop: its icon, and a buy button (skin not owned) or an apply button (owned,
/// not worn).
class ShopCell : public lf::Component {
public:
    /// The skin shown; set by the shop right after the cell is created.
    SkinDb db;
    /// Background of the icon.
    lf::Ref<lf::Image> iconBg;
    /// A second image showing the same icon.
    lf::Ref<lf::Image> iconGray;
    lf::Ref<lf::Image> icon;
    /// Shown for an owned skin that is not the current one.
    lf::Ref<lf::GameObject> btnApply;
    /// Always hidden by the cell.
    lf::Ref<lf::GameObject> btnNoClaim;
    /// The buy button: an image child "Money" and a text child.
    lf::Ref<lf::Button> btnLock;
    /// The price label: the first text under btnLock.
    lf::Ref<lf::Text> lockText;
    /// Icon backgrounds of an owned skin and of a skin not owned, HD art set.
    lf::Color applyColor{0.55f, 0.85f, 0.45f, 1.0f};
    lf::Color notBuyColor{0.85f, 0.85f, 0.85f, 1.0f};
    /// The same in the pixel art set.
    std::shared_ptr<lf::Sprite> applySpr;
    std::shared_ptr<lf::Sprite> notBuySpr;

    void InitLockBtn();
    /// Draws the cell for the current gold, ownership and skin.
    void Refresh();
    /// Redraws the whole shop this cell belongs to.
    void RefreshList();
    /// Wears this (owned) skin.
    void OnBtnApply();

    void Awake() override;

private:
    void Buy();
};
