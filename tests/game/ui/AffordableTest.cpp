// "Affordable" on screen follows the store's rule: the shop cell's buy button and the in-level
// view's red dot light exactly for the prices StorageManager::TryBuySkin would sell at.
#include <climits>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/ShopCell.h"
#include "game/ui/ShopDialog.h"
#include "tests/game/ui/ScreensScene.h"

namespace screenstest {
namespace {

struct PriceCase {
    int32_t gold, price;
    bool affordable;
};
const PriceCase kPriceCases[] = {
    {100, 100, true},      {99, 100, false},         {0, 0, true}, {100, -1, false}, {0, -5, false},
    {100, INT_MIN, false}, {INT_MAX, INT_MAX, true},
};

class Affordable : public ScreensScene {};

TEST_F(Affordable, TheShopCellAndTheRedDotLightExactlyWhenTheStoreWouldSell) {
    Boot();
    Tap("BtnShop");
    ShopCell* cell = nullptr;
    StepUntil(
        [&] {
            for (ShopCell* c : h().scene().FindObjectsOfType<ShopCell>())
                if (c->db.id == 9) cell = c;
            return cell != nullptr;
        },
        1.0);
    ASSERT_NE(cell, nullptr);
    StorageManager& store = StorageManager::Instance();
    ASSERT_FALSE(store.ContainsSkin(9));
    lf::Image* lock = cell->btnLock->GetComponent<lf::Image>();
    lf::Transform* money = cell->btnLock->transform().Find("Money");
    ASSERT_TRUE(lock && money && money->GetComponent<lf::Image>());
    GameManager& gm = *GameManager::I;

    for (const PriceCase& c : kPriceCases) {
        SCOPED_TRACE(std::to_string(c.gold) + " gold, price " + std::to_string(c.price));
        store.userStorageInfo.goldNum = c.gold;
        EXPECT_EQ(store.CanBuySkin(c.price), c.affordable);

        cell->db.priece = c.price;
        cell->Refresh();
        EXPECT_EQ(lock->sprite(), c.affordable ? gm.OnEnableBtnBG : gm.OnDisableBtnBG);
        EXPECT_EQ(money->GetComponent<lf::Image>()->sprite(),
                  c.affordable ? gm.OnEnableMoneyBG : gm.OnDisableMoneyBG);

        // Every skin not owned at this price: the dot is the same verdict over the whole list.
        for (SkinDb& skin : gm.skinList)
            if (!store.ContainsSkin(skin.id)) skin.priece = c.price;
        GameView::I->RefreshRedDot();
        ASSERT_TRUE(GameView::I->redDotShop);
        EXPECT_EQ(GameView::I->redDotShop->activeSelf(), c.affordable);
    }
}

}  // namespace
}  // namespace screenstest
