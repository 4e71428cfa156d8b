// The view manager: one current view, slid in from the right and out to the left, the old one
// destroyed 0.23 s of real time later.
#include <gtest/gtest.h>

#include "engine/assets/Registry.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/fw/BaseView.h"
#include "game/fw/DialogManager.h"
#include "game/fw/Fw.h"
#include "game/fw/MessageManager.h"
#include "game/fw/ViewManager.h"
#include "tests/game/fw/FwScene.h"

namespace {

using fwtest::Alive;

class ViewSwitch : public fwtest::FwScene {
protected:
    void SetUp() override {
        FwScene::SetUp();
        h().StepFrames(2);
        vm = ViewManager::I.get();
        ASSERT_NE(vm, nullptr);
        vm->prefix = "Fixtures/View/";
        W = vm->rectTransform->rect().width;
        ASSERT_GT(W, 100.0f);
    }
    float X(const lf::Ref<lf::GameObject>& go) const { return go->transform().localPosition().x; }

    ViewManager* vm = nullptr;
    float W = 0.0f;
};

TEST_F(ViewSwitch, TheStartSceneOpensTheLoadingViewWhichHandsOverAndFillsTheCanvasWithItsLayers) {
    Boot("Main");
    vm = ViewManager::I.get();
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(vm->curName(), "");  // creation opens nothing yet
    h().StepFrames(1);
    // The loading view opened on the first frame, and its own first frame (in the same frame)
    // opened the in-level view; it slides out beneath it.
    EXPECT_EQ(vm->curName(), "GameView(Clone)");
    ASSERT_EQ(vm->transform().childCount(), 2);
    EXPECT_EQ(vm->transform().GetChild(0)->gameObject().name(), "LoadView(Clone)");
    Step(0.3);
    EXPECT_EQ(vm->transform().childCount(), 1);  // the loading view has slid out and gone
    EXPECT_EQ(Fw::View().get(), vm);
    // Views, then dialogs, then toasts: later siblings draw above.
    const lf::Transform& canvas = *vm->transform().parent();
    EXPECT_EQ(&canvas, &Fw::canvas->transform());
    EXPECT_EQ(canvas.GetChild(0)->gameObject().name(), "GoldResCell");
    const int views = vm->transform().GetSiblingIndex();
    EXPECT_EQ(canvas.GetChild(views + 1)->gameObject().GetComponent<DialogManager>(), DialogManager::I.get());
    EXPECT_EQ(canvas.GetChild(views + 2)->gameObject().GetComponent<MessageManager>(),
              MessageManager::I.get());
    EXPECT_FLOAT_EQ(W, Fw::canvas->GetComponent<lf::RectTransform>()->rect().width);
}

TEST_F(ViewSwitch, ADefaultViewOpensOnTheFirstFrame) {
    Boot("FwLook");  // its view manager names "GameView" as the default
    ViewManager* look = ViewManager::I.get();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->curName(), "");  // creation opens nothing yet
    h().StepFrames(1);
    EXPECT_EQ(look->curName(), "GameView(Clone)");
    EXPECT_EQ(h().log().CountLevel(lf::Log::Level::Error), 0);
}

TEST_F(ViewSwitch, ReopeningTheSameViewSlidesANewInstanceInAndKeepsItsNameThroughout) {
    vm->Open("GameView");
    lf::Ref<lf::GameObject> first = vm->cur;
    EXPECT_FLOAT_EQ(X(first), W);  // starts one screen width to the right
    Step(0.25);
    EXPECT_NEAR(X(first), 0.0f, 1e-3);

    vm->Open("GameView");
    lf::Ref<lf::GameObject> second = vm->cur;
    ASSERT_FALSE(second == first);
    EXPECT_FLOAT_EQ(X(second), W);
    EXPECT_EQ(second->transform().GetSiblingIndex(), 1);  // added last, above the one leaving
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_EQ(vm->curName(), "GameView(Clone)") << "frame " << frame;
        h().StepFrames(1);
    }
    EXPECT_FALSE(first);
    EXPECT_NEAR(X(second), 0.0f, 1e-3);
    EXPECT_EQ(vm->transform().childCount(), 1);
}

TEST_F(ViewSwitch, TheLeavingViewSlidesOutAndIsDestroyedAfterItsSlide) {
    vm->Open("GameView");
    Step(0.3);
    lf::Ref<lf::GameObject> old = vm->cur;
    vm->Open("EndView");
    EXPECT_EQ(vm->curName(), "EndView(Clone)");
    Step(0.21);  // the 0.2 s slide is over, the 0.23 s timer not yet
    ASSERT_TRUE(Alive(old));
    EXPECT_NEAR(X(old), -W, 1e-3);
    Step(0.03);
    EXPECT_FALSE(old);
}

TEST_F(ViewSwitch, TwoOpensWithinTheDestroyDelayLeaveOnlyTheLast) {
    vm->Open("GameView");
    Step(0.3);
    lf::Ref<lf::GameObject> a = vm->cur;
    vm->Open("EndView");
    lf::Ref<lf::GameObject> b = vm->cur;
    Step(0.1);
    vm->Open("GameView");
    lf::Ref<lf::GameObject> c = vm->cur;
    EXPECT_EQ(vm->transform().childCount(), 3);  // for a moment all three are there
    Step(0.15);
    EXPECT_FALSE(a);
    EXPECT_TRUE(Alive(b));
    Step(0.1);
    EXPECT_FALSE(b);
    ASSERT_TRUE(Alive(c));
    EXPECT_EQ(vm->transform().childCount(), 1);
    EXPECT_EQ(vm->curName(), "GameView(Clone)");
}

TEST_F(ViewSwitch, ACloseAloneKeepsTheNameUntilTheDestructionAlsoAtTimeScaleZero) {
    vm->Open("GameView");
    Step(0.3);
    lf::Time::timeScale(0.0f);
    lf::Ref<lf::GameObject> v = vm->cur;
    vm->Close();
    Step(0.21);
    EXPECT_EQ(vm->curName(), "GameView(Clone)");
    EXPECT_NEAR(X(v), 0.0f, 1e-3);  // the slide follows game time and stands still
    Step(0.03);
    EXPECT_FALSE(v);
    EXPECT_EQ(vm->curName(), "");
    vm->Close();  // nothing current: nothing happens
    Step(0.3);
    EXPECT_EQ(h().log().CountLevel(lf::Log::Level::Error), 0);
}

TEST_F(ViewSwitch, ANameWithoutATemplateIsAnErrorNamingThePathAndShowsNothing) {
    vm->Open("GameView");
    Step(0.3);
    lf::Ref<lf::GameObject> old = vm->cur;
    vm->Open("NoSuchView");
    EXPECT_EQ(h().log().CountContaining("\"Fixtures/View/NoSuchView\""), 1);
    Step(0.3);
    EXPECT_FALSE(old);  // the previous view was sent out all the same
    EXPECT_EQ(vm->curName(), "");
    EXPECT_EQ(vm->transform().childCount(), 0);
}

TEST_F(ViewSwitch, TheCloseMethodOfAViewIsBoundForContent) {
    vm->Open("GameView");
    Step(0.3);
    lf::Ref<lf::GameObject> v = vm->cur;
    ASSERT_TRUE(lf::Registry::Invoke(*v->GetComponent<BaseView>(), "Close", "", false));
    Step(0.25);
    EXPECT_FALSE(v);
}

}  // namespace
