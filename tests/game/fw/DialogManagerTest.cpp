// The dialog manager: stacked dialogs over their own backgrounds, closing with and without
// effects, the close callbacks, and the delayed close button of the base dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/fw/BaseDialog.h"
#include "game/fw/DialogManager.h"
#include "game/fw/Fw.h"
#include "tests/game/fw/FwScene.h"

namespace {

using fwtest::Alive;

// A dialog that keeps the base first-frame handler and reports its open and close hooks.
class FwProbeDialog : public BaseDialog {
public:
    // Static, so all probe dialogs write to one list and the order between them shows. It outlives
    // a single game, which is why SetUp clears it.
    static inline std::vector<std::string> events;

protected:
    void OnOpen() override { events.push_back(gameObject().name() + " OnOpen"); }
    void OnClose() override { events.push_back(gameObject().name() + " OnClose"); }
};
// The fixture templates refer to the component by this name, so it has to be registered before one
// of them is opened; a constant at namespace scope does so before the cases run.
const auto kProbeReg = lf::Register<FwProbeDialog>("FwProbeDialog").Base<BaseDialog>();

// Opens fixture dialogs through the manager and checks its records and child objects. An open
// dialog adds two children, the background and then its body, so two stacked dialogs take indices
// 0 to 3.
class DialogStack : public fwtest::FwScene {
protected:
    void SetUp() override {
        FwScene::SetUp();
        FwProbeDialog::events.clear();
        h().StepFrames(2);
        dm = DialogManager::I.get();
        ASSERT_NE(dm, nullptr);
        // Put in front of the name given to Open: "SetDialog" loads "Fixtures/Dialog/SetDialog",
        // while the record keeps the short name.
        dm->prefix = "Fixtures/Dialog/";
    }
    // at() throws on a bad index, so a missing record fails the case instead of reading past the
    // end.
    const DialogItemDb& Record(size_t i) const { return dm->list.at(i); }
    int Children() const { return dm->transform().childCount(); }
    lf::GameObject& Child(int i) const { return dm->transform().GetChild(i)->gameObject(); }

    DialogManager* dm = nullptr;
    int calls = 0;
};

TEST_F(DialogStack, ADialogOpensAboveItsOwnDimmingBackgroundAndScalesIn) {
    EXPECT_EQ(Fw::Dialog().get(), dm);
    // The flag false leaves earlier dialogs open, the string arrives as the dialog's arg, and the
    // callback runs at its close.
    dm->Open("SetDialog", false, "from-test", [this] { ++calls; });
    ASSERT_EQ(Children(), 2);
    lf::GameObject& bg = Child(0);
    lf::GameObject& body = Child(1);
    EXPECT_EQ(body.name(), "SetDialog(Clone)");
    EXPECT_EQ(bg.name(), "DialogBg(Clone)");
    lf::Image* dim = bg.GetComponent<lf::Image>();
    ASSERT_NE(dim, nullptr);
    EXPECT_TRUE(dim->raycastTarget());  // presses on the view below are swallowed
    EXPECT_LT(dim->color().a, 1.0f);
    EXPECT_EQ(body.GetComponent<BaseDialog>()->arg, "from-test");
    ASSERT_EQ(dm->list.size(), 1u);
    EXPECT_EQ(Record(0).url, "SetDialog");
    EXPECT_EQ(Record(0).bg, lf::Ref<lf::GameObject>(bg));
    // No frame has run yet, so the scale-in still stands at its start value.
    EXPECT_EQ(body.transform().localScale(), glm::vec3(0.0f));
    Step(0.31);
    EXPECT_NEAR(body.transform().localScale().x, 1.0f, 1e-4);
    EXPECT_EQ(FwProbeDialog::events, std::vector<std::string>{"SetDialog(Clone) OnOpen"});
    EXPECT_TRUE(dm->IsOpen("SetDialog"));
    EXPECT_TRUE(dm->IsOpen());
    EXPECT_EQ(calls, 0);
}

TEST_F(DialogStack, TheShopOverTheSettingsClosesThemAtOnceWithoutTheirOnClose) {
    int settingsClosed = 0;
    dm->Open("SetDialog", false, "", [&] { ++settingsClosed; });
    Step(0.5);
    // Copied before the next Open, which drops this record from the list.
    lf::Ref<lf::GameObject> settings = dm->list[0].body, settingsBg = dm->list[0].bg;
    dm->Open("ShopDialog", true, "icon");
    EXPECT_TRUE(settings->destroying());  // gone by the end of this frame, no scale-out
    EXPECT_TRUE(settingsBg->destroying());
    EXPECT_EQ(settingsClosed, 1);
    ASSERT_EQ(dm->list.size(), 1u);
    EXPECT_EQ(Record(0).url, "ShopDialog");
    h().StepFrames(1);
    EXPECT_FALSE(settings);
    EXPECT_FALSE(settingsBg);
    EXPECT_EQ(Children(), 2);
    EXPECT_FALSE(dm->IsOpen("SetDialog"));
    EXPECT_TRUE(dm->IsOpen("ShopDialog"));
    // No OnClose entry for the settings, although their close callback ran: being closed by
    // another dialog skips the hook but not the callback.
    EXPECT_EQ(FwProbeDialog::events,
              (std::vector<std::string>{"SetDialog(Clone) OnOpen", "ShopDialog(Clone) OnOpen"}));
}

TEST_F(DialogStack, TheSettingsOverTheShopStackWithTheirOwnBackground) {
    dm->Open("ShopDialog", true, "icon");
    Step(0.5);
    dm->Open("SetDialog", false, "");
    Step(0.5);
    ASSERT_EQ(Children(), 4);
    EXPECT_EQ(Child(0).name(), "DialogBg(Clone)");
    EXPECT_EQ(Child(1).name(), "ShopDialog(Clone)");
    EXPECT_EQ(Child(2).name(), "DialogBg(Clone)");
    EXPECT_EQ(Child(3).name(), "SetDialog(Clone)");
    EXPECT_TRUE(dm->IsOpen("ShopDialog"));
    EXPECT_TRUE(dm->IsOpen("SetDialog"));
}

TEST_F(DialogStack, TheCloseCallbackRunsOnceOnEitherPathAndClosedDialogsAreNotOpen) {
    struct Case {
        const char* name;
        bool viaCloseAll;
    };
    // Both rounds run in one game, so the first has to leave no record or child behind that the
    // second would trip over.
    for (const Case& c : {Case{"Close", false}, Case{"CloseAll", true}}) {
        SCOPED_TRACE(c.name);
        calls = 0;
        FwProbeDialog::events.clear();
        dm->Open("SetDialog", false, "", [this] { ++calls; });
        Step(3.1);  // past the close button's delay
        lf::Ref<lf::GameObject> body = dm->list.back().body, bg = dm->list.back().bg;
        if (c.viaCloseAll) {
            dm->CloseAll();
            // The repeat finds an empty list and must not run the callback again.
            dm->CloseAll();
            EXPECT_TRUE(dm->list.empty());
            EXPECT_EQ(FwProbeDialog::events.back(), "SetDialog(Clone) OnOpen");  // no OnClose
        } else {
            lf::Button* close = body->GetComponentInChildren<lf::Button>();
            ASSERT_NE(close, nullptr);
            close->Click();  // the template's close button
            EXPECT_EQ(FwProbeDialog::events.back(), "SetDialog(Clone) OnClose");
            EXPECT_TRUE(bg->destroying());   // the background goes as the close begins
            ASSERT_EQ(dm->list.size(), 1u);  // the record stays, marked closed
            EXPECT_TRUE(Record(0).isClosed);
            EXPECT_EQ(Record(0).url, "");
            // The record lets go of the body at once, while the object itself is still scaling
            // out; the local Ref keeps it reachable for the second Close.
            EXPECT_FALSE(Record(0).body);
            dm->Close(*body);  // already closing: nothing more
        }
        // The callback has run by the time the close call returns, before the scale-out ends.
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(dm->IsOpen("SetDialog"));
        EXPECT_FALSE(dm->IsOpen());
        Step(0.3);
        EXPECT_FALSE(body);
        EXPECT_FALSE(bg);
        EXPECT_EQ(calls, 1);
        dm->CloseAll();  // the closed record is forgotten without running anything again
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(Children(), 0);
    }
}

TEST_F(DialogStack, ClosingScalesOutAndDestroysAfterRealTimeWhileWithoutEffectsItIsInstant) {
    // With game time stopped, whatever still moves on must be running on real time.
    lf::Time::timeScale(0.0f);
    dm->Open("Instant", false, "");
    lf::Ref<lf::GameObject> instant = dm->list.back().body;
    EXPECT_EQ(instant->transform().localScale(), glm::vec3(1.0f));  // shown at full size at once
    dm->Open("SetDialog", false, "");
    lf::Ref<lf::GameObject> scaled = dm->list.back().body;
    Step(0.1);
    dm->Close(*instant);
    EXPECT_FALSE(instant->activeSelf());
    EXPECT_TRUE(instant->destroying());
    dm->Close(*scaled);
    // Steps are whole frames of 1/60 s: 0.21 s takes 13 frames (about 0.217 s) and the next 0.03 s
    // two more (0.25 s), so the two checks lie on either side of 0.23 s.
    Step(0.21);
    EXPECT_TRUE(Alive(scaled));
    Step(0.03);
    EXPECT_FALSE(scaled);  // 0.23 s of real time, though the game stands still
    EXPECT_FALSE(instant);
}

TEST_F(DialogStack, TheCloseButtonAppearsAfterItsDelayOfRealTime) {
    lf::Time::timeScale(0.0f);
    dm->Open("SetDialog", false, "");   // btnCloseDelay 3
    dm->Open("ShopDialog", false, "");  // btnCloseDelay 0
    lf::GameObject& setBtn = dm->list[0].body->transform().Find("BtnClose")->gameObject();
    lf::GameObject& shopBtn = dm->list[1].body->transform().Find("BtnClose")->gameObject();
    h().StepFrames(1);  // the first frame hides the delayed one
    EXPECT_FALSE(setBtn.activeSelf());
    EXPECT_EQ(setBtn.transform().localScale(), glm::vec3(0.0f));
    EXPECT_TRUE(shopBtn.activeSelf());
    // Together with the first frame this makes about 2.97 s, just short of the delay of 3; the
    // next 0.1 s leads to about 3.07 s.
    Step(2.95);
    EXPECT_FALSE(setBtn.activeSelf());
    Step(0.1);
    EXPECT_TRUE(setBtn.activeSelf());
    // The delay has been shown with the game clock stopped; the button's growth to full size is
    // checked with it running again.
    lf::Time::timeScale(1.0f);
    Step(0.35);
    EXPECT_NEAR(setBtn.transform().localScale().x, 1.0f, 1e-4);
}

TEST_F(DialogStack, ATemplateWithoutABaseDialogIsAnErrorAndLeavesNothingBehind) {
    // Two ways to fail: a template that lacks the component, and a name with no template at all.
    for (const char* name : {"NoBaseDialog", "NoSuchDialog"}) {
        SCOPED_TRACE(name);
        dm->Open(name, false, "", [this] { ++calls; });
        EXPECT_EQ(h().log().CountContaining(std::string("\"Fixtures/Dialog/") + name + "\""), 1);
        // A frame passes so that an object marked for destruction is gone before the children are
        // counted.
        h().StepFrames(1);
        EXPECT_EQ(Children(), 0);
        EXPECT_TRUE(dm->list.empty());
        EXPECT_FALSE(dm->IsOpen());
        // A dialog that never opened does not report a close. The counter is not reset between the
        // names, so it covers both.
        EXPECT_EQ(calls, 0);
    }
}

}  // namespace
