// The screen templates in the running game, in both art sets: the fields and named children the
// screen code relies on, the click bindings pressed through the event system, the reward wheel's
// sectors against the colours of its sprite, the shop's grid of cells, the gold counter left
// uncovered, and no sprite or font of the other art set on anything shown.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/art/GameMaster.h"
#include "game/fw/AudioManager.h"
#include "game/fw/DialogManager.h"
#include "game/fw/Fw.h"
#include "game/fw/ViewManager.h"
#include "game/gameplay/Human.h"
#include "game/manager/GameManager.h"
#include "game/manager/StorageManager.h"
#include "game/ui/EndView.h"
#include "game/ui/GameView.h"
#include "game/ui/GoldResCell.h"
#include "game/ui/LoadView.h"
#include "game/ui/Roulette.h"
#include "game/ui/SetDialog.h"
#include "game/ui/ShopCell.h"
#include "game/ui/ShopDialog.h"
#include "tests/support/Harness.h"

namespace {

struct ArtSet {
    const char* style;  ///< `--style`
    bool pixel;
};

void PrintTo(const ArtSet& set, std::ostream* os) {
    *os << set.style;
}

using Rect = lf::RectTransform::Rect;

lf::RectTransform& RectOf(const lf::GameObject& go) {
    return static_cast<lf::RectTransform&>(go.transform());
}

/// The world (window pixel) rect of an object.
Rect WorldRect(const lf::GameObject& go) {
    glm::vec3 c[4];
    RectOf(go).GetWorldCorners(c);
    glm::vec2 lo = glm::min(glm::vec2(c[0]), glm::vec2(c[2]));
    glm::vec2 hi = glm::max(glm::vec2(c[0]), glm::vec2(c[2]));
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Overlap(const Rect& a, const Rect& b, float slack = 0.5f) {
    return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width && a.y + slack < b.y + b.height &&
           b.y + slack < a.y + a.height;
}

/// The world point of a rect's pivot.
glm::vec2 PivotPoint(const lf::GameObject& go) {
    const Rect r = RectOf(go).rect();
    const glm::vec2 local = r.min() + RectOf(go).pivot() * r.size();
    return glm::vec2(go.transform().TransformPoint(glm::vec3(local, 0.0f)));
}

std::string SpritePath(const lf::Image& image) {
    return image.sprite() ? image.sprite()->resourcePath() : std::string();
}

/// The colour family of a wheel sector, read from the sprite's texture.
enum class Hue { Blue, Green, Purple, Other };

Hue HueOf(const unsigned char* p) {
    const int r = p[0], g = p[1], b = p[2];
    if (p[3] < 200) return Hue::Other;
    if (r > g && b > g) return Hue::Purple;
    if (g > r && g >= b) return Hue::Green;
    if (b > g && g > r) return Hue::Blue;
    return Hue::Other;
}

class ScreenTemplates : public ::testing::TestWithParam<ArtSet> {
protected:
    void SetUp() override {
        data_ = std::make_unique<lftest::TempDir>();
        // The boost and store ads get ready at once, so the wheel swings and the buttons light up.
        data_->Write("sdk.json", R"({"loadDelay": 0.1, "adLength": 0.5})");
        lftest::GameHarness::Options o;
        o.style = GetParam().style;
        o.dataDir = data_->path();
        harness_ = std::make_unique<lftest::GameHarness>(o);
        ASSERT_EQ(GameMaster::style, pixel() ? GameInfor::GC_PIXEL : GameInfor::GC_HD);
        h().StepSeconds(0.5);  // the loading view has handed over and the level is in place
        ASSERT_TRUE(GameView::I);
    }
    void TearDown() override { harness_.reset(); }

    bool pixel() const { return GetParam().pixel; }
    lftest::GameHarness& h() { return *harness_; }

    /// An object by path below `root`; fails the test when it is missing.
    lf::GameObject& Child(const lf::GameObject& root, const std::string& path) {
        lf::Transform* t = root.transform().Find(path);
        EXPECT_NE(t, nullptr) << root.name() << "/" << path;
        if (!t) throw std::runtime_error("no " + path);
        return t->gameObject();
    }

    /// Presses and releases the mouse over the middle of `go`, one frame each.
    void Click(const lf::GameObject& go) {
        const glm::vec2 middle = WorldRect(go).center();
        auto& input = h().engine().Module<lf::InputModule>();
        input.PressMouse(middle);
        h().StepFrames(1);
        input.ReleaseMouse(middle);
        h().StepFrames(1);
    }

    /// Every image and text shown under `root` belongs to the run's art set: pixel sprites are the
    /// "_ios" twins and pixel texts use the pixel font, and the HD set uses neither.
    void ExpectOwnArtSet(const lf::GameObject& root) {
        int images = 0;
        for (lf::Image* image : root.GetComponentsInChildren<lf::Image>()) {
            const std::string path = SpritePath(*image);
            if (path.rfind("UI/Sprites/", 0) != 0) continue;
            ++images;
            const bool twin = path.size() > 4 && path.compare(path.size() - 4, 4, "_ios") == 0;
            EXPECT_EQ(twin, pixel()) << image->gameObject().name() << ": " << path;
        }
        EXPECT_GT(images, 0) << root.name();
        for (lf::Text* text : root.GetComponentsInChildren<lf::Text>()) {
            ASSERT_TRUE(text->font()) << text->gameObject().name();
            EXPECT_EQ(text->font()->resourcePath() == "Fonts/iosFont", pixel())
                << text->gameObject().name() << ": " << text->font()->resourcePath();
        }
    }

    /// Opens the art set's twin of a dialog and lets it scale in.
    lf::GameObject& OpenDialog(const std::string& name, bool closeOther, const std::string& arg) {
        const std::string url = pixel() ? name + "_ios" : name;
        DialogManager::I->Open(url, closeOther, arg);
        h().StepSeconds(0.4);
        EXPECT_TRUE(DialogManager::I->IsOpen(url));
        lf::GameObject* body = DialogManager::I->list.back().body.get();
        if (!body) throw std::runtime_error("no dialog " + url);
        EXPECT_EQ(body->name(), url + "(Clone)");
        return *body;
    }

private:
    std::unique_ptr<lftest::TempDir> data_;
    std::unique_ptr<lftest::GameHarness> harness_;
};

TEST_P(ScreenTemplates, TheLoadingViewHasItsTitleAndBar) {
    lf::GameObject* tpl = lf::Resources::LoadPrefab("UI/View/LoadView");
    ASSERT_NE(tpl, nullptr);
    // A copy under the canvas gets its creation handlers (the style adapters); it goes again
    // before its first frame would open the in-level view.
    lf::GameObject& view = lf::Instantiate(*tpl, &Fw::canvas->transform());
    LoadView* load = view.GetComponent<LoadView>();
    ASSERT_NE(load, nullptr);
    ASSERT_TRUE(load->bar);
    EXPECT_EQ(load->bar->gameObject().name(), "Fill");
    EXPECT_EQ(load->bar->transform().parent()->gameObject().name(), "Bar");
    EXPECT_EQ(Child(view, "TxtTitle").GetComponent<lf::Text>()->text(), "LIMBFALL");
    ExpectOwnArtSet(view);
    lf::Object::DestroyImmediate(&view);
}

TEST_P(ScreenTemplates, TheInLevelViewLeavesTheGoldCounterAndTheDragFreeAndItsButtonsWork) {
    GameView& gv = *GameView::I;
    lf::GameObject& root = gv.gameObject();
    ASSERT_TRUE(gv.txtLv && gv.redDotShop && gv.moreBtn);
    EXPECT_EQ(gv.txtLv->gameObject().name(), "TxtLevel");
    EXPECT_EQ(gv.txtLv->text(), "Level 1");
    EXPECT_EQ(gv.redDotShop->name(), "RedDot");
    EXPECT_EQ(gv.redDotShop->transform().parent()->gameObject().name(), "BtnShop");
    EXPECT_EQ(gv.moreBtn->gameObject().name(), "BtnMore");
    ExpectOwnArtSet(root);

    // The coins of the level reward start from the middle of the screen.
    ASSERT_TRUE(StorageManager::MoneyAnimPos);
    EXPECT_EQ(StorageManager::MoneyAnimPos->gameObject().name(), "CoinStart");
    const glm::vec2 window = WorldRect(Fw::canvas->gameObject()).size();
    EXPECT_LT(glm::distance(WorldRect(StorageManager::MoneyAnimPos->gameObject()).center(), window * 0.5f),
              1.0f);

    // Only buttons take pointers; everything else lets the drag through to the level.
    for (lf::Graphic* g : root.GetComponentsInChildren<lf::Graphic>()) {
        if (!g->raycastTarget()) continue;
        EXPECT_NE(g->gameObject().GetComponentInParent<lf::Button>(), nullptr) << g->gameObject().name();
    }
    // The buttons sit on the screen, apart, clear of the gold counter and the level label.
    const Rect gold = WorldRect(GoldResCell::I().gameObject());
    const Rect label = WorldRect(gv.txtLv->gameObject());
    EXPECT_FALSE(Overlap(gold, label));
    std::vector<Rect> buttons;
    for (const char* name : {"BtnSet", "BtnRefresh", "BtnShop", "BtnMore"}) {
        lf::GameObject& b = Child(root, name);
        EXPECT_NE(b.GetComponent<lf::Button>(), nullptr) << name;
        const Rect r = WorldRect(b);
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= window.x && r.y + r.height <= window.y) << name;
        EXPECT_FALSE(Overlap(r, gold)) << name;
        EXPECT_FALSE(Overlap(r, label)) << name;
        for (const Rect& other : buttons) EXPECT_FALSE(Overlap(r, other)) << name;
        buttons.push_back(r);
    }

    // The red dot shows once a skin is affordable, in the art set's own sprite.
    EXPECT_FALSE(gv.redDotShop->activeSelf());
    StorageManager::Instance().AddGold(100, false);
    gv.RefreshRedDot();
    ASSERT_TRUE(gv.redDotShop->activeSelf());
    EXPECT_EQ(SpritePath(*gv.redDotShop->GetComponent<lf::Image>()),
              pixel() ? "UI/Sprites/red_dot_ios" : "UI/Sprites/red_dot");

    Click(Child(root, "BtnRefresh"));
    EXPECT_EQ(h().log().CountContaining("|refreshLevel|"), 1);
    h().StepSeconds(0.8);  // the restart waits for the "refresh" ad
    EXPECT_TRUE(gv.isRefreshLevel());
    const int boxes = h().log().Count("Ad_LogicLayer-->OpenIconBox()");
    Click(Child(root, "BtnMore"));
    EXPECT_EQ(h().log().Count("Ad_LogicLayer-->OpenIconBox()"), boxes + 1);
    Click(Child(root, "BtnSet"));
    EXPECT_TRUE(DialogManager::I->IsOpen(pixel() ? "SetDialog_ios" : "SetDialog"));
    DialogManager::I->CloseAll();
    h().StepFrames(2);
    Click(Child(root, "BtnShop"));
    EXPECT_TRUE(DialogManager::I->IsOpen(pixel() ? "ShopDialog_ios" : "ShopDialog"));
}

TEST_P(ScreenTemplates, TheLevelEndViewWiresItsButtonsAndItsWheelMatchesTheSectors) {
    ViewManager::I->Open("EndView");
    h().StepSeconds(0.5);  // slid in; the boost ad is ready and the wheel swings
    EndView* ev = ViewManager::I->cur->GetComponent<EndView>();
    ASSERT_NE(ev, nullptr);
    lf::GameObject& root = ev->gameObject();
    ExpectOwnArtSet(root);

    ASSERT_TRUE(ev->btn_Free && ev->btn_Video && ev->roulette);
    lf::GameObject& free = ev->btn_Free->gameObject();
    EXPECT_EQ(free.name(), "BtnFree");
    ASSERT_NE(free.GetComponent<lf::Image>(), nullptr);
    ASSERT_NE(free.GetComponent<lf::Text>(), nullptr);
    EXPECT_EQ(free.GetComponent<lf::Text>()->text(), "TAKE +25");
    lf::GameObject& video = ev->btn_Video->gameObject();
    EXPECT_EQ(video.name(), "BtnVideo");
    for (const char* path : {"ImgMoney", "ImgVideo", "ImgVideo/Free"})
        EXPECT_NE(Child(video, path).GetComponent<lf::Image>(), nullptr) << path;
    ASSERT_TRUE(ev->videoText);
    EXPECT_EQ(ev->videoText->gameObject().name(), "TxtVideo");
    EXPECT_EQ(ev->videoText->text(), "+" + std::to_string(25 * ev->roulette->GetPointNum()));
    EXPECT_TRUE(ev->btn_Video->enabled());
    ASSERT_TRUE(StorageManager::MoneyAnimPos);
    EXPECT_EQ(StorageManager::MoneyAnimPos->gameObject().name(), "CoinStart");
    EXPECT_EQ(&StorageManager::MoneyAnimPos->transform().parent()->gameObject(), &root);

    Roulette& wheel = *ev->roulette;
    EXPECT_EQ(wheel.gameObject().name(), "Roulette");
    EXPECT_FLOAT_EQ(wheel.angle, 180.0f);
    EXPECT_FLOAT_EQ(wheel.startAngle, 90.0f);
    EXPECT_EQ(wheel.paras, (std::vector<int32_t>{2, 3, 4, 3, 2}));
    EXPECT_FLOAT_EQ(wheel.lerp, 3.0f);
    ASSERT_TRUE(wheel.pointer);
    lf::GameObject& pointer = wheel.pointer->gameObject();
    EXPECT_EQ(pointer.name(), "Pointer");
    EXPECT_EQ(pointer.transform().parent(), &wheel.transform());

    // Exactly one wheel picture shows, the art set's, and the pointer turns about its hub.
    lf::Image* face = nullptr;
    for (lf::Transform* c : wheel.transform().children()) {
        lf::Image* image = c->GetComponent<lf::Image>();
        if (!image || !c->gameObject().activeInHierarchy() || &c->gameObject() == &pointer) continue;
        EXPECT_EQ(face, nullptr) << "a second wheel picture: " << c->gameObject().name();
        face = image;
    }
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(SpritePath(*face), pixel() ? "UI/Sprites/wheel_ios" : "UI/Sprites/wheel");
    EXPECT_LT(glm::distance(PivotPoint(face->gameObject()), PivotPoint(pointer)), 1.0f);

    int w = 0, hgt = 0, channels = 0;
    const std::string file = lftest::ContentDir() + "/UI/Sprites/" + face->sprite()->name() + ".png";
    std::unique_ptr<unsigned char, void (*)(void*)> texels(stbi_load(file.c_str(), &w, &hgt, &channels, 4),
                                                           stbi_image_free);
    ASSERT_TRUE(texels) << file;
    const Rect faceRect = WorldRect(face->gameObject());

    // At rest the pointer points straight up; turned by z it points along z (counter-clockwise).
    // The sector the code reads at each angle is the one drawn there, by its colour.
    wheel.enabled(false);
    wheel.enabled(true);  // back at rest
    wheel.isOpen = false;
    struct Sector {
        float z;
        int multiplier;
        Hue hue;
    };
    for (const Sector& s : {Sector{72, 2, Hue::Blue}, Sector{36, 3, Hue::Green}, Sector{0, 4, Hue::Purple},
                            Sector{-36, 3, Hue::Green}, Sector{-72, 2, Hue::Blue}}) {
        wheel.pointer->localRotation(glm::angleAxis(glm::radians(s.z), glm::vec3(0, 0, 1)));
        h().StepFrames(1);
        EXPECT_EQ(wheel.GetPointNum(), s.multiplier) << s.z;
        glm::vec3 c[4];
        RectOf(pointer).GetWorldCorners(c);
        const glm::vec2 tip = (glm::vec2(c[1]) + glm::vec2(c[2])) * 0.5f - PivotPoint(pointer);
        const glm::vec2 along(-std::sin(glm::radians(s.z)), std::cos(glm::radians(s.z)));
        EXPECT_GT(glm::dot(glm::normalize(tip), along), 0.999f) << s.z;
        // A third of the way out from the hub: inside the sector, clear of the hub and labels.
        const glm::vec2 at = PivotPoint(pointer) + along * faceRect.height * 0.35f;
        const int tx = int((at.x - faceRect.x) / faceRect.width * float(w));
        const int ty = int((1.0f - (at.y - faceRect.y) / faceRect.height) * float(hgt));
        ASSERT_TRUE(tx >= 0 && tx < w && ty >= 0 && ty < hgt) << s.z;
        EXPECT_EQ(HueOf(texels.get() + (size_t(ty) * size_t(w) + size_t(tx)) * 4), s.hue) << s.z;
    }
}

TEST_P(ScreenTemplates, TheSettingsDialogSwitchesSoundAndVibrationInPlaceAndCloses) {
    lf::GameObject& body = OpenDialog("SetDialog", false, "");
    SetDialog* d = body.GetComponent<SetDialog>();
    ASSERT_NE(d, nullptr);
    ExpectOwnArtSet(body);
    ASSERT_TRUE(d->goBnClose && d->btnSoundOn && d->btnSoundOff && d->btnVibrateOn && d->btnVibrateOff);
    EXPECT_EQ(d->goBnClose->name(), "BtnClose");
    EXPECT_TRUE(d->goBnClose->activeInHierarchy());  // shown at once, no delay

    struct Pair {
        lf::GameObject& on;
        lf::GameObject& off;
        std::function<bool()> state;
    };
    const std::vector<Pair> pairs{
        {*d->btnSoundOn, *d->btnSoundOff, [] { return !AudioManager::I->effectMuted(); }},
        {*d->btnVibrateOn, *d->btnVibrateOff, [] { return GameManager::I->vibrateStatus(); }}};
    EXPECT_EQ(d->btnSoundOn->name(), "BtnSoundOn");
    EXPECT_EQ(d->btnSoundOff->name(), "BtnSoundOff");
    EXPECT_EQ(d->btnVibrateOn->name(), "BtnVibrateOn");
    EXPECT_EQ(d->btnVibrateOff->name(), "BtnVibrateOff");
    for (const Pair& p : pairs) {
        EXPECT_EQ(RectOf(p.on).anchoredPosition(), RectOf(p.off).anchoredPosition()) << p.on.name();
        EXPECT_EQ(RectOf(p.on).sizeDelta(), RectOf(p.off).sizeDelta()) << p.on.name();
        for (int press = 0; press < 2; ++press) {
            const bool was = p.state();
            ASSERT_EQ(p.on.activeSelf(), was) << p.on.name();
            ASSERT_NE(p.off.activeSelf(), was) << p.on.name();
            Click(was ? p.on : p.off);
            EXPECT_NE(p.state(), was) << p.on.name() << " press " << press;
        }
    }
    Click(*d->goBnClose);
    h().StepSeconds(0.3);
    EXPECT_FALSE(DialogManager::I->IsOpen());
}

TEST_P(ScreenTemplates, TheShopLaysOutEveryCellInItsScrollingGridAndCloses) {
    lf::GameObject& body = OpenDialog("ShopDialog", true, "icon");
    ShopDialog* shop = body.GetComponent<ShopDialog>();
    ASSERT_NE(shop, nullptr);
    ExpectOwnArtSet(body);
    ASSERT_TRUE(shop->popup && shop->storeButton && shop->cellPrefab && shop->goBnClose);
    EXPECT_EQ(shop->cellPrefab->name(), pixel() ? "ShopCell_ios" : "ShopCell");
    EXPECT_EQ(shop->goBnClose->name(), "BtnClose");
    lf::GameObject& store = shop->storeButton->gameObject();
    EXPECT_EQ(store.name(), "BtnStore");
    EXPECT_NE(Child(store, "ImgMoney").GetComponent<lf::Image>(), nullptr);
    EXPECT_NE(Child(store, "ImgVideo").GetComponent<lf::Image>(), nullptr);
    ASSERT_NE(store.GetComponentInChildren<lf::Text>(), nullptr);
    EXPECT_EQ(store.GetComponentInChildren<lf::Text>()->text(), "+100");  // the store ad is ready

    // The preview stage is a frame of about 600 units holding the preview character.
    lf::GameObject& preview = Child(body, "Preview");
    EXPECT_NE(preview.GetComponent<lf::Image>(), nullptr);
    ASSERT_EQ(preview.transform().childCount(), 1);
    EXPECT_NE(preview.GetComponentInChildren<Human>(), nullptr);
    EXPECT_NEAR(RectOf(preview).rect().width, 600.0f, 50.0f);
    EXPECT_NEAR(RectOf(preview).rect().height, 600.0f, 50.0f);

    lf::GameObject& cells = shop->popup->gameObject();
    EXPECT_EQ(cells.name(), "Cells");
    EXPECT_NE(cells.GetComponent<lf::GridLayoutGroup>(), nullptr);
    lf::GameObject& viewport = cells.transform().parent()->gameObject();
    EXPECT_NE(viewport.GetComponent<lf::RectMask2D>(), nullptr);
    lf::ScrollRect* scroll = viewport.transform().parent()->GetComponent<lf::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->content().get(), &RectOf(cells));

    const auto list = cells.GetComponentsInChildren<ShopCell>();
    ASSERT_EQ(list.size(), GameManager::I->skinList.size());
    ASSERT_EQ(list.size(), 10u);
    const Rect view = WorldRect(viewport);
    std::vector<Rect> placed;
    for (ShopCell* cell : list) {
        const std::string name = cell->db.name;
        ASSERT_TRUE(cell->iconBg && cell->iconGray && cell->icon && cell->btnApply && cell->btnNoClaim &&
                    cell->btnLock && cell->lockText)
            << name;
        EXPECT_EQ(cell->iconBg->gameObject().name(), "IconBg");
        EXPECT_EQ(cell->iconGray->gameObject().name(), "IconGray");
        EXPECT_EQ(cell->icon->gameObject().name(), "Icon");
        EXPECT_EQ(cell->btnApply->name(), "BtnApply");
        EXPECT_NE(cell->btnApply->GetComponent<lf::Button>(), nullptr);
        EXPECT_EQ(cell->btnNoClaim->name(), "BtnNoClaim");
        EXPECT_FALSE(cell->btnNoClaim->activeSelf());
        EXPECT_EQ(cell->btnLock->gameObject().name(), "BtnLock");
        EXPECT_NE(Child(cell->btnLock->gameObject(), "Money").GetComponent<lf::Image>(), nullptr);
        EXPECT_EQ(cell->icon->sprite(), cell->db.icon) << name;
        EXPECT_NEAR(RectOf(cell->gameObject()).rect().width, 220.0f, 1.0f);
        EXPECT_NEAR(RectOf(cell->gameObject()).rect().height, 300.0f, 1.0f);
        const bool owned = cell->db.id == 0;  // a fresh game owns the first skin only
        EXPECT_EQ(cell->btnLock->gameObject().activeSelf(), !owned) << name;
        if (!owned) {
            EXPECT_EQ(cell->lockText->text(), std::to_string(cell->db.priece)) << name;
        }
        if (pixel()) {
            EXPECT_EQ(cell->iconBg->sprite(), owned ? cell->applySpr : cell->notBuySpr) << name;
        } else {
            EXPECT_EQ(cell->iconBg->color(), owned ? cell->applyColor : cell->notBuyColor) << name;
        }
        const Rect r = WorldRect(cell->gameObject());
        for (const Rect& other : placed) EXPECT_FALSE(Overlap(r, other)) << name;
        placed.push_back(r);
    }
    if (pixel()) {
        ASSERT_TRUE(list[0]->applySpr && list[0]->notBuySpr);
        EXPECT_EQ(list[0]->applySpr->resourcePath(), "UI/Sprites/cell_selected_ios");
        EXPECT_EQ(list[0]->notBuySpr->resourcePath(), "UI/Sprites/cell_bg_ios");
    }
    // The first row shows whole inside the viewport; the list scrolls for the rest.
    for (int i = 0; i < 4; ++i) {
        const Rect r = placed[size_t(i)];
        EXPECT_TRUE(r.x >= view.x - 0.5f && r.x + r.width <= view.x + view.width + 0.5f &&
                    r.y >= view.y - 0.5f && r.y + r.height <= view.y + view.height + 0.5f)
            << i;
    }
    EXPECT_LT(placed.back().y, view.y);

    Click(*shop->goBnClose);
    h().StepSeconds(0.3);
    EXPECT_FALSE(DialogManager::I->IsOpen());
}

INSTANTIATE_TEST_SUITE_P(BothArtSets, ScreenTemplates,
                         ::testing::Values(ArtSet{"hd", false}, ArtSet{"pixel", true}),
                         [](const ::testing::TestParamInfo<ArtSet>& info) {
                             return std::string(info.param.style);
                         });

}  // namespace
