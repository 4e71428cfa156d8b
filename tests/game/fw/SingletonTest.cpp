// The singleton forms of the game and the SDK module, and the start-up style guarantee.
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Registry.h"
#include "game/art/GameMaster.h"
#include "game/art/GlobalControl.h"
#include "game/fw/SingleCase.h"
#include "game/fw/Singleton.h"
#include "game/sdk/AdSingleCase.h"
#include "game/sdk/AdSingleton.h"
#include "tests/support/Harness.h"

namespace {

class Counter : public Singleton<Counter> {
public:
    int value = 0;
};
class Facade : public Ad::Singleton<Facade> {
public:
    static inline int inits = 0;

protected:
    void Init() override { ++inits; }
};
class Store : public SingleCase<Store> {
public:
    static inline int inits = 0;
    int serial = 0;

protected:
    void Init() override { serial = ++inits; }
};
class Params : public Ad::SingleCase<Params> {};
class Greedy : public SingleCase<Greedy> {
protected:
    void Init() override { Instance(); }  // reads its own slot while it is still empty
};

class Peeker : public lf::Component {
public:
    static inline Counter* seen = nullptr;
    void Awake() override { seen = &Counter::I(); }
};

// Reads the style in its creation handler, as the style-dependent components do.
class StyleReader : public lf::Component {
public:
    GameInfor seen = GameInfor::GC_HD;
    void Awake() override { seen = GameMaster::style; }
};

const auto kRegs = [] {
    lf::Register<Counter>("Counter").Field("value", &Counter::value);
    lf::Register<Facade>("TestFacade");
    lf::Register<StyleReader>("TestStyleReader");
    lf::Register<Peeker>("TestPeeker").ExecutionOrder(-50);
    return true;
}();

class Singletons : public ::testing::Test {
protected:
    void SetUp() override { lftest::ResetStatics(); }
    lf::Engine engine;
};

TEST_F(Singletons, SceneSingletonCreatesOnDemandFindsTheSceneOneAndRemovesSecondComponent) {
    Counter& made = Counter::I();
    EXPECT_EQ(made.gameObject().name(), "Counter");
    EXPECT_EQ(&Counter::I(), &made);
    EXPECT_TRUE(made.gameObject().survivesSceneChange());

    auto& other = engine.scene().CreateGameObject("Second");
    other.AddComponent<Counter>();
    engine.Frame(1.0 / 60);
    EXPECT_EQ(other.GetComponent<Counter>(), nullptr);  // the component went ...
    EXPECT_EQ(engine.scene().Find("Second"), &other);   // ... its object stays
    EXPECT_EQ(&Counter::I(), &made);
}

TEST_F(Singletons, ReadBeforeItsCreationHandlerFindsTheSceneComponentWithoutTheSurviveMark) {
    // Peeker's creation handler runs first (lower execution order) and reads Counter::I() while
    // the scene's own Counter has not been created yet.
    auto prefab = std::make_shared<lf::PrefabAsset>();
    lf::PrefabReader::ReadPrefab(lf::Json::parse(R"({"name": "Root", "children": [
        {"name": "Holder", "components": [{"type": "Counter", "value": 5}]},
        {"name": "Peeker", "components": [{"type": "TestPeeker"}]}]})"),
                                 "scene.prefab.json", *prefab);
    lf::GameObject& root = lf::Instantiate(*prefab->root());
    Counter* scenes = root.GetComponentInChildren<Counter>();
    ASSERT_NE(scenes, nullptr);
    EXPECT_EQ(Peeker::seen, scenes);
    EXPECT_EQ(&Counter::I(), scenes);
    EXPECT_EQ(scenes->value, 5);
    EXPECT_FALSE(scenes->gameObject().survivesSceneChange());
    EXPECT_EQ(engine.scene().Find("Counter"), nullptr);  // nothing was created on demand
}

TEST_F(Singletons, AdSingletonKeepsTheFirstAndDestroysTheObjectOfTheSecond) {
    Facade::inits = 0;
    EXPECT_EQ(Facade::Instance(), nullptr);
    EXPECT_FALSE(Facade::IsInitialized());
    auto& a = engine.scene().CreateGameObject("A");
    Facade& fa = a.AddComponent<Facade>();
    auto& b = engine.scene().CreateGameObject("B");
    b.AddComponent<Facade>();
    lf::Ref<lf::GameObject> refB(b);
    EXPECT_EQ(Facade::inits, 1);
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(refB);                  // the whole second object is gone
    EXPECT_EQ(Facade::Instance(), &fa);  // and its destruction did not empty the slot
    EXPECT_FALSE(a.survivesSceneChange());
    lf::Object::DestroyImmediate(&a);
    EXPECT_FALSE(Facade::IsInitialized());
}

TEST_F(Singletons, SingleCaseShutDownReleasesOnlyItsOwnSlotAndInitGuardsReentry) {
    Store::inits = 0;
    Store& first = Store::Instance();
    EXPECT_EQ(first.serial, 1);
    EXPECT_EQ(&Store::Instance(), &first);
    Store stray;  // not the registered object
    stray.ShutDown();
    EXPECT_EQ(&Store::Instance(), &first);
    first.ShutDown();
    EXPECT_FALSE(Store::IsInitialized());
    EXPECT_EQ(Store::Instance().serial, 2);  // a fresh object, Init ran again
    EXPECT_FALSE(Params::IsInitialized());   // the SDK form has a slot of its own
    Params::Instance();
    EXPECT_TRUE(Params::IsInitialized());
    EXPECT_THROW(Greedy::Instance(), std::logic_error);
}

TEST_F(Singletons, GlobalControlAppliesTheStyleBeforeOtherCreationHandlers) {
    // The reader comes first in tree order; the execution order still puts GlobalControl first.
    auto prefab = std::make_shared<lf::PrefabAsset>();
    lf::PrefabReader::ReadPrefab(lf::Json::parse(R"({"name": "Root", "children": [
        {"name": "Reader", "components": [{"type": "TestStyleReader"}]},
        {"name": "Control", "components": [{"type": "GlobalControl", "gameControl": "GC_PIXEL",
                                             "isUsePop_upWindows": true}]}]})"),
                                 "start.prefab.json", *prefab);
    lf::GameObject& root = lf::Instantiate(*prefab->root());
    EXPECT_EQ(root.GetComponentInChildren<StyleReader>()->seen, GameInfor::GC_PIXEL);
    EXPECT_TRUE(GameMaster::isUsePop_upWindows);
}

TEST(StartScene, StyleOptionOverridesTheSceneBeforeCreation) {
    for (auto [opt, expected] :
         {std::pair{"", GameInfor::GC_HD}, {"pixel", GameInfor::GC_PIXEL}, {"hd", GameInfor::GC_HD}}) {
        lftest::GameHarness::Options o;
        o.style = opt;
        lftest::GameHarness h(o);
        EXPECT_EQ(GameMaster::style, expected) << opt;
        h.StepFrames(2);
    }
}

}  // namespace
