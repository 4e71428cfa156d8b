// Gold payments with their flying coins, and the gold counter in both art sets.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/fw/Fw.h"
#include "game/fw/ViewManager.h"
#include "game/manager/GameManager.h"
#include "game/manager/StorageManager.h"
#include "game/ui/GoldResCell.h"
#include "game/ui/MoneyAnimReport.h"
#include "tests/support/Harness.h"

namespace {

// Runs gold payments through StorageManager and compares the returned task, the stored amount, the
// counter on screen and the saved file. A payment without animation is complete when AddGold
// returns, while an animated one is booked only when its coins have landed, so that test steps
// time between its checks. The remaining tests cover the sprites and icons of each art set, the
// exact text of the saved record and the purchase of a skin. Each test boots its own harness,
// which starts from a fresh record unless the test supplies one.
std::string CounterText() {
    return GoldResCell::I().text->text();
}

// Puts a start point for the coins on the game's canvas. The MoneyAnimReport component is what
// makes the object a marker; it is added after the position is set, so it finds the object already
// in place.
lf::GameObject& AddMarker(glm::vec2 anchored) {
    lf::GameObject& m = lf::GameObject::CreateUI("Marker", &Fw::canvas->transform());
    auto& rt = static_cast<lf::RectTransform&>(m.transform());
    rt.anchoredPosition(anchored);
    m.AddComponent<MoneyAnimReport>();
    return m;
}

TEST(Gold, WithoutAnimationGoldIsBookedShownAndSavedInTheSameCall) {
    lftest::GameHarness h;
    h.StepFrames(2);
    lf::Task t = StorageManager::Instance().AddGold(250, false);
    EXPECT_TRUE(t.done());
    EXPECT_EQ(StorageManager::Instance().GetOwnGold(), 250);
    EXPECT_EQ(CounterText(), "250");
    EXPECT_NE(std::string(lftest::ReadFile(h.dataDir() / "UserStorageInfo.json")).find("\"goldNum\":250"),
              std::string::npos);
}

TEST(Gold, WithoutAMarkerTheAnimatedPaymentWarnsAndBooksAtOnce) {
    lftest::GameHarness h;
    // This has to come before the first frames are stepped. Once that view is open, its marker
    // would be found and the payment would animate.
    ViewManager::I->def.clear();  // the in-level view would bring its own marker
    h.StepFrames(2);
    lf::Task t = StorageManager::Instance().AddGold(50, true);
    EXPECT_TRUE(t.done());
    EXPECT_EQ(StorageManager::Instance().GetOwnGold(), 50);
    EXPECT_EQ(h.log().Count("No AnimPos ！！！"), 1);
}

TEST(Gold, CoinsStartAtTheMarkerAndTheCounterShowsTheOldAmountUntilTheLastLands) {
    lftest::GameHarness h;
    h.StepFrames(2);
    // The counter starts disabled, so it is switched on and given a frame before its text is read.
    GoldResCell::I().enabled(true);
    h.StepFrames(1);
    EXPECT_EQ(CounterText(), "0");
    lf::GameObject& marker = AddMarker({-200.0f, -300.0f});
    glm::vec3 start = marker.transform().position();

    lf::Task t = StorageManager::Instance().AddGold(75, true);
    // No frame has been stepped since AddGold, so the layer and its three coins must be created
    // inside the call itself.
    lf::GameObject* layer = h.scene().Find("MoneyAnimParent");
    ASSERT_NE(layer, nullptr);
    // As the last sibling, the layer is drawn over everything else under the same parent.
    EXPECT_EQ(layer->transform().GetSiblingIndex(), layer->transform().parent()->childCount() - 1);
    ASSERT_EQ(layer->transform().childCount(), 3);
    // Offsets from the marker in units of the coin's own size: a coin 100 pixels wide and high
    // starts 50 to the left and 35 below for the second entry.
    const glm::vec2 offsets[3] = {{0.0f, 0.5f}, {-0.5f, -0.35f}, {-0.5f, 0.37f}};
    for (int i = 0; i < 3; ++i) {
        auto& coin = static_cast<lf::RectTransform&>(*layer->transform().GetChild(i));
        // The rect's size times the world scale is the coin's size in the units of position().
        // Dividing by it makes the check independent of the window and canvas size.
        glm::vec2 sizeInPixels = coin.rect().size() * glm::vec2(coin.lossyScale());
        glm::vec2 d = glm::vec2(coin.position() - start) / sizeInPixels;
        EXPECT_NEAR(d.x, offsets[i].x, 1e-3) << "coin " << i;
        EXPECT_NEAR(d.y, offsets[i].y, 1e-3) << "coin " << i;
    }

    h.StepSeconds(1.6);  // still flying: 0.2 s wait + 1.5 s for the first coin
    EXPECT_FALSE(t.done());
    EXPECT_EQ(StorageManager::Instance().GetOwnGold(), 0);
    EXPECT_EQ(CounterText(), "0");
    // This makes 1.75 s in all, past the 1.7 s at which the first coin lands. The other coins must
    // be in by then too, as the gold is booked with the last one.
    h.StepSeconds(0.15);
    EXPECT_TRUE(t.done());
    EXPECT_EQ(StorageManager::Instance().GetOwnGold(), 75);
    EXPECT_EQ(CounterText(), "75");
    // The reference must be taken while the layer still exists. It turns false when the object is
    // destroyed, whereas the raw pointer would dangle.
    lf::Ref<lf::GameObject> layerRef(layer);
    EXPECT_TRUE(layerRef);
    // The last coin landed by 1.75 s, so the layer is gone by 1.95 s at the latest, just before
    // the 2.0 s reached here.
    h.StepSeconds(0.25);
    EXPECT_FALSE(layerRef);  // gone 0.2 s after the last coin landed
}

TEST(Gold, CounterUsesTheLayoutOfTheArtSet) {
    for (std::string style : {"hd", "pixel"}) {
        lftest::GameHarness::Options o;
        o.style = style;
        lftest::GameHarness h(o);
        h.StepFrames(2);
        GoldResCell& cell = GoldResCell::I();
        lf::GameObject* chosen = style == "pixel" ? cell.pixel.get() : cell.hd.get();
        lf::GameObject* other = style == "pixel" ? cell.hd.get() : cell.pixel.get();
        EXPECT_EQ(cell.UseUIObj.get(), chosen) << style;
        EXPECT_TRUE(chosen->activeSelf());
        EXPECT_FALSE(other->activeSelf());
        // The end position must belong to the chosen layout and not to its switched-off twin.
        EXPECT_EQ(&cell.endPos->gameObject(), &chosen->transform().Find("EndPos")->gameObject());
        // Hiding works through the enabled flags of the cell, its text and its image. The chosen
        // object itself stays active, as checked above.
        EXPECT_FALSE(cell.enabled());  // hidden until a screen switches it on
        EXPECT_FALSE(cell.text->enabled());
        EXPECT_FALSE(chosen->GetComponent<lf::Image>()->enabled());  // nor its background pill
        cell.enabled(true);
        EXPECT_TRUE(cell.text->enabled());
        EXPECT_TRUE(chosen->GetComponent<lf::Image>()->enabled());
    }
}

TEST(GameManagerData, FirstLaunchWritesTheFreshRecordAndPixelStyleSwapsSprites) {
    lftest::GameHarness::Options o;
    o.style = "pixel";
    lftest::GameHarness h(o);
    // No frame has been stepped, so the record is written during the boot. The whole text is
    // compared, which makes the order of the keys part of the check.
    EXPECT_EQ(
        lftest::ReadFile(h.dataDir() / "UserStorageInfo.json"),
        R"({"alreadyRate":0,"lv":1,"skinId":0,"goldNum":0,"ownSkinIDs":[0],"vibrateOpen":1,"musicOpen":1,"effectOpen":1})");
    GameManager& gm = *GameManager::I;
    EXPECT_EQ(gm.OnEnableBtnBG, gm.OnEnableBtnBG_ios);
    EXPECT_EQ(gm.OnDisableFreeImage, gm.OnDisableFreeImage_ios);
    // Two null sprites would also compare equal above; this rules that out for the button
    // background.
    EXPECT_NE(gm.OnEnableBtnBG_ios, nullptr);
    gm.lv(1);  // the same value still writes the file
    // The level is already 1, so a setter that skipped unchanged values would leave the deleted
    // file missing.
    std::filesystem::remove(h.dataDir() / "UserStorageInfo.json");
    gm.lv(1);
    EXPECT_TRUE(std::filesystem::exists(h.dataDir() / "UserStorageInfo.json"));
}

TEST(GameManagerData, HdStyleKeepsTheBaseSpritesAndFlagsReadOneAsTrue) {
    // Declared before the harness and so destroyed after it: the folder outlives everything that
    // uses it. The record is written before the harness boots, in time to be loaded.
    lftest::TempDir data;
    data.Write(
        "UserStorageInfo.json",
        R"({"alreadyRate":2,"lv":3,"skinId":0,"goldNum":0,"ownSkinIDs":[0],"vibrateOpen":1,"musicOpen":1,"effectOpen":1})");
    lftest::GameHarness::Options o;
    o.dataDir = data.path();
    lftest::GameHarness h(o);
    GameManager& gm = *GameManager::I;
    EXPECT_NE(gm.OnEnableBtnBG, gm.OnEnableBtnBG_ios);
    EXPECT_FALSE(gm.IsAlreadyRate());  // 2 is not 1
    EXPECT_TRUE(gm.vibrateStatus());
    EXPECT_EQ(gm.lv(), 3);
}

}  // namespace

namespace {

TEST(GameManagerData, CatalogueIconsFollowTheArtSetByListPosition) {
    {
        // The inner scope ends the first harness before the second one boots, as both reach their
        // manager through the same static GameManager::I.
        lftest::GameHarness h;
        h.StepFrames(1);
        auto& list = GameManager::I->skinList;
        ASSERT_GE(list.size(), 10u);
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].id, int(i));
            EXPECT_EQ(list[i].icon->resourcePath(), "UI/Skins/skin_" + std::to_string(i));
            // Prices must rise strictly. The first entry has no predecessor, and i - 1 would wrap
            // around for an unsigned 0.
            if (i) {
                EXPECT_GT(list[i].priece, list[i - 1].priece);
            }
        }
        EXPECT_EQ(list[0].priece, 0);
    }
    lftest::GameHarness::Options o;
    o.style = "pixel";
    lftest::GameHarness h(o);
    auto& list = GameManager::I->skinList;
    // The swap comes before the first frame, which is when the icons are assigned. Position 1 then
    // holds the skin with id 2 but must still show skin_1.
    std::swap(list[1], list[2]);  // ids out of list order: icons still follow the position
    h.StepFrames(1);
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i].icon->resourcePath(), "SkinIcon/skin_" + std::to_string(i));
    // Shows that the list was still out of order when the icons were checked.
    EXPECT_EQ(list[1].id, 2);
}

}  // namespace

namespace {

TEST(SkinPurchase, ExactPriceBuysOneLessFailsAndWritesNothing) {
    lftest::GameHarness h;
    h.StepFrames(1);
    StorageManager& s = StorageManager::Instance();
    s.userStorageInfo.goldNum = 299;
    s.Save();
    auto before = lftest::ReadFile(h.dataDir() / "UserStorageInfo.json");
    // With the file removed, any write by the refused purchase would show as the file coming back.
    std::filesystem::remove(h.dataDir() / "UserStorageInfo.json");
    EXPECT_FALSE(s.TryBuySkin(3, 300, "Berry"));
    EXPECT_FALSE(std::filesystem::exists(h.dataDir() / "UserStorageInfo.json"));  // nothing written
    EXPECT_EQ(s.GetOwnGold(), 299);
    EXPECT_FALSE(s.ContainsSkin(3));
    EXPECT_EQ(h.log().CountContaining("storeClaim"), 0);

    // Set in memory only, without Save, so the file read below can come only from the purchase.
    s.userStorageInfo.goldNum = 300;
    EXPECT_TRUE(s.TryBuySkin(3, 300, "Berry"));
    EXPECT_EQ(s.GetOwnGold(), 0);
    EXPECT_TRUE(s.ContainsSkin(3));
    // Buying adds 3 to the owned skins but leaves skinId at 0: the new skin is not put on by the
    // purchase.
    EXPECT_EQ(
        lftest::ReadFile(h.dataDir() / "UserStorageInfo.json"),
        R"({"alreadyRate":0,"lv":1,"skinId":0,"goldNum":0,"ownSkinIDs":[0,3],"vibrateOpen":1,"musicOpen":1,"effectOpen":1})");
    EXPECT_EQ(h.log().Count(R"(Ad_LogicLayer-->LogEvent(scene:storeClaim,json{"level":1,"model":"Berry"}))"),
              1);
}

}  // namespace
