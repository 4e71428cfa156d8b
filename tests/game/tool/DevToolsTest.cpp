// The developer tools: ScreeShotTool lives only with the development switch and then answers
// its keys (pause with the UI hidden, level jumps, gold); _20Tool's prefix walk and its
// replacement step; the `--dev` option itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "game/fw/Fw.h"
#include "game/fw/ViewManager.h"
#include "game/manager/GameManager.h"
#include "game/manager/StorageManager.h"
#include "game/tool/CutSpirte.h"
#include "game/tool/ScreeShotTool.h"
#include "game/tool/_20Tool.h"
#include "tests/support/Harness.h"

/// Reaches the private passes of _20Tool, which nothing in the game runs.
struct _20ToolAccess {
    // The two forwarders hold no logic, so what the tests see is the tool's own walk and
    // replacement. The callback is moved on because this wrapper has no further use for it.
    static void FindChild(_20Tool& tool, lf::Transform& root, const std::string& name,
                          std::function<void(lf::Transform&)> action) {
        tool.FindChild(root, name, std::move(action));
    }
    static void ReplaceModel(_20Tool& tool, lf::Transform& t) { tool.ReplaceModel(t); }
};

namespace {

namespace fs = std::filesystem;

/// On the fixture in-level view: the stored level when the view was created.
class ToolLevelProbe : public lf::Component {
public:
    int32_t levelAtCreation = 0;
    // Awake runs while the view is being created, so this freezes the level stored at that moment;
    // later changes do not reach it. Without a GameManager it records -1, which no expected level
    // equals.
    void Awake() override { levelAtCreation = GameManager::I ? GameManager::I->lv() : -1; }
};
// Registering under a string name at start-up lets the fixture view name this component in its
// content; it has to happen before a test loads that view.
const auto kProbe = lf::Register<ToolLevelProbe>("ToolLevelProbe");

class DevTools : public ::testing::Test {
protected:
    /// Boots the start scene with the tool fixtures mounted as "Fixtures/", with or without `--dev`.
    void Boot(bool dev) {
        harness_.reset();
        lftest::GameHarness::Options o;
        o.dev = dev;
        o.fixtures = fs::path(LF_FIXTURES_DIR) / "tools";
        harness_ = std::make_unique<lftest::GameHarness>(o);
        ASSERT_TRUE(ViewManager::I);
        ViewManager::I->prefix = "Fixtures/View/";
    }
    void TearDown() override { harness_.reset(); }

    lftest::GameHarness& h() { return *harness_; }
    // Searches the scene on every call, so it gives null once the tool is destroyed instead of a
    // stale pointer.
    ScreeShotTool* Tool() const { return harness_->scene().FindObjectOfType<ScreeShotTool>(true); }
    /// One frame with `key` down, then one with it up.
    void Tap(lf::KeyCode key) {
        // Costs two frames. The frame with the key up is what lets a second Tap of the same key
        // count as a new press.
        auto& input = h().engine().Module<lf::InputModule>();
        input.PressKey(key);
        h().StepFrames(1);
        input.ReleaseKey(key);
        h().StepFrames(1);
    }
    // A missing canvas counts as hidden, so a test that expects the UI to be shown fails instead
    // of crashing.
    bool UiShown() const { return Fw::canvas && Fw::canvas->gameObject().activeSelf(); }

private:
    std::unique_ptr<lftest::GameHarness> harness_;
};

class ToolLife : public DevTools, public ::testing::WithParamInterface<bool> {};

TEST_P(ToolLife, TheToolIsGoneAfterItsFirstFrameUnlessTheSwitchIsOn) {
    const bool dev = GetParam();
    Boot(dev);
    ScreeShotTool* tool = Tool();
    ASSERT_NE(tool, nullptr);  // destruction takes effect at the end of the frame
    // The Ref turns false when the object is destroyed. The raw `tool` pointer would dangle after
    // the next frame in the run without the switch, so it is not used past this line.
    lf::Ref<lf::GameObject> object(tool->gameObject());
    // Without the switch the object is already marked for destruction during boot, before the test
    // steps a single frame.
    EXPECT_EQ(object->destroying(), !dev);

    h().StepFrames(1);
    EXPECT_EQ(bool(object), dev);
    EXPECT_EQ(Tool() != nullptr, dev);
    // Space shows whether a tool is still listening: with the switch it sets timeScale to 0 and
    // hides the UI, without it the clock stays at 1 and the UI stays up.
    Tap(lf::KeyCode::Space);
    EXPECT_EQ(h().engine().clock().timeScale, dev ? 0.0f : 1.0f);
    EXPECT_EQ(UiShown(), !dev);
    // With the switch these frames run while the game is paused, so the tool must also outlive a
    // stopped clock.
    h().StepFrames(60);
    EXPECT_EQ(bool(object), dev);
}

INSTANTIATE_TEST_SUITE_P(DevSwitch, ToolLife, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "dev" : "normal"; });

TEST_F(DevTools, SpacePausesWithTheUiHiddenAndResumesWithItShown) {
    Boot(true);
    h().StepFrames(1);
    ScreeShotTool* tool = Tool();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(UiShown());
    auto& clock = h().engine().clock();
    auto& input = h().engine().Module<lf::InputModule>();

    // Pressed by hand instead of through Tap, because the key must stay down for the ten frames
    // below.
    input.PressKey(lf::KeyCode::Space);
    h().StepFrames(1);
    EXPECT_EQ(tool->timeScale, 0.0f);
    EXPECT_EQ(clock.timeScale, 0.0f);
    EXPECT_FALSE(UiShown());
    // Read after the pausing frame, so whatever time that frame added is already included and the
    // later comparison can be exact.
    const double paused = clock.time;
    h().StepFrames(10);  // a held key is one press; game time stands still
    EXPECT_EQ(clock.timeScale, 0.0f);
    EXPECT_EQ(clock.time, paused);
    // The key has to be seen up for a frame; otherwise the next press would be a continuation of
    // the held one and would not resume.
    input.ReleaseKey(lf::KeyCode::Space);
    h().StepFrames(1);

    input.PressKey(lf::KeyCode::Space);
    h().StepFrames(1);
    EXPECT_EQ(tool->timeScale, 1.0f);
    EXPECT_EQ(clock.timeScale, 1.0f);
    EXPECT_TRUE(UiShown());
    h().StepFrames(1);  // the frame's time was counted before the tool resumed
    EXPECT_GT(clock.time, paused);
}

TEST_F(DevTools, OtherKeysLeaveTheClockAndTheUiAlone) {
    Boot(true);
    h().StepFrames(1);
    for (lf::KeyCode key : {lf::KeyCode::Return, lf::KeyCode::Escape, lf::KeyCode::K}) Tap(key);
    EXPECT_EQ(h().engine().clock().timeScale, 1.0f);
    EXPECT_TRUE(UiShown());
}

struct LevelKey {
    const char* name;
    lf::KeyCode key;
    int32_t from;
    int32_t expected;
};
// GoogleTest picks this up by its name and signature, so a failing case is reported as, say,
// "PrevLevelAtOne" and not as raw bytes.
void PrintTo(const LevelKey& k, std::ostream* os) {
    *os << k.name;
}

class LevelKeys : public DevTools, public ::testing::WithParamInterface<LevelKey> {};

// ChangeLevel jumps to the tool's `level`, which is 3 here.
TEST_P(LevelKeys, StoreTheLevelAtOnceThenOpenAFreshInLevelViewForIt) {
    const LevelKey& c = GetParam();
    Boot(true);
    h().StepFrames(1);
    ScreeShotTool* tool = Tool();
    ASSERT_NE(tool, nullptr);
    tool->level = 3;
    // The starting level is stored before a view is opened, so the view open before the key press
    // belongs to `from` and the key has to replace it.
    GameManager::I->lv(c.from);
    ViewManager::I->Open("GameView");
    lf::Ref<lf::GameObject> before = ViewManager::I->cur;
    ASSERT_TRUE(before);

    Tap(c.key);
    EXPECT_EQ(GameManager::I->lv(), c.expected);
    EXPECT_EQ(StorageManager::Instance().LoadInfo().lv, c.expected);  // the save file
    lf::Ref<lf::GameObject> view = ViewManager::I->cur;
    ASSERT_TRUE(view);
    EXPECT_FALSE(view == before);
    EXPECT_EQ(view->name(), "GameView(Clone)");
    auto* probe = view->GetComponent<ToolLevelProbe>();
    ASSERT_NE(probe, nullptr);
    // Proves the order of the two steps. If NextLevel opened the view before storing the level,
    // the probe would hold 5 while GameManager ended at 6.
    EXPECT_EQ(probe->levelAtCreation, c.expected);
}

// From level 5 the three keys give 3, 6 and 4. The last case pins the lower limit: P on level 1
// stays at 1 and still opens a fresh view.
INSTANTIATE_TEST_SUITE_P(Keys, LevelKeys,
                         ::testing::Values(LevelKey{"ChangeLevel", lf::KeyCode::L, 5, 3},
                                           LevelKey{"NextLevel", lf::KeyCode::N, 5, 6},
                                           LevelKey{"PrevLevel", lf::KeyCode::P, 5, 4},
                                           LevelKey{"PrevLevelAtOne", lf::KeyCode::P, 1, 1}),
                         [](const ::testing::TestParamInfo<LevelKey>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(DevTools, GetMoneyTwiceAddsTwentyMillionAndSaves) {
    Boot(true);
    h().StepFrames(1);
    ScreeShotTool* tool = Tool();
    ASSERT_NE(tool, nullptr);
    const int32_t before = StorageManager::Instance().GetOwnGold();
    Tap(lf::KeyCode::G);
    // The second time through the named method, as a button binding would call it.
    ASSERT_TRUE(lf::Registry::Invoke(*tool, "GetMoney", "", false));
    // One key press plus one call by name, 10000000 each, measured from whatever gold the save
    // began with. The frame with the key up must add nothing.
    EXPECT_EQ(StorageManager::Instance().GetOwnGold(), before + 20000000);
    EXPECT_EQ(StorageManager::Instance().LoadInfo().goldNum, before + 20000000);
}

TEST_F(DevTools, TheLevelToolsAreNamedMethods) {
    Boot(true);
    h().StepFrames(1);
    ScreeShotTool* tool = Tool();
    ASSERT_NE(tool, nullptr);
    GameManager::I->lv(7);
    ASSERT_TRUE(lf::Registry::Invoke(*tool, "NextLevel", "", false));
    EXPECT_EQ(GameManager::I->lv(), 8);
    ASSERT_TRUE(lf::Registry::Invoke(*tool, "PrevLevel", "", false));
    EXPECT_EQ(GameManager::I->lv(), 7);
    tool->level = 2;
    ASSERT_TRUE(lf::Registry::Invoke(*tool, "ChangeLevel", "", false));
    EXPECT_EQ(GameManager::I->lv(), 2);
    // Pausing is not registered as a named method, so Invoke reports false; in these tests it is
    // reached through the Space key.
    EXPECT_FALSE(lf::Registry::Invoke(*tool, "PauseOrContinue", "", false));
}

class ReplaceTool : public DevTools {
protected:
    void SetUp() override {
        // Booted without the switch: _20Tool does not depend on it, unlike ScreeShotTool.
        Boot(false);
        lf::GameObject* tree = lf::Resources::LoadPrefab("Fixtures/Prefab/ReplaceTree");
        ASSERT_NE(tree, nullptr);
        // The tests add children to this tree, so they work on an instance and leave the loaded
        // template untouched.
        root = &lf::Instantiate(*tree).transform();
        tool = root->gameObject().GetComponent<_20Tool>();
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(tool->replaceModel);
    }
    // Returns a reference, so a missing path cannot be reported as null, and an ASSERT cannot be
    // used in a function that returns a value. The exception fails the test with the path in its
    // message.
    lf::Transform& At(const std::string& path) const {
        lf::Transform* t = root->Find(path);
        if (!t) throw std::runtime_error("no " + path);
        return *t;
    }
    lf::Transform* root = nullptr;
    _20Tool* tool = nullptr;
};

TEST_F(ReplaceTool, FindChildVisitsPrefixMatchesDepthFirstParentBeforeChildren) {
    std::vector<std::string> seen;
    // Root "Box(Clone)" matches the prefix but is not tested; "Other" is skipped yet searched;
    // "xBox" only contains the prefix.
    _20ToolAccess::FindChild(*tool, *root, "Box",
                             [&](lf::Transform& t) { seen.push_back(t.gameObject().name()); });
    EXPECT_EQ(seen, (std::vector<std::string>{"BoxA", "BoxB", "BoxC"}));
    seen.clear();
    // BoxA does not match the longer prefix, yet the walk must still go through it to reach BoxB.
    _20ToolAccess::FindChild(*tool, *root, "BoxB",
                             [&](lf::Transform& t) { seen.push_back(t.gameObject().name()); });
    EXPECT_EQ(seen, (std::vector<std::string>{"BoxB"}));
}

TEST_F(ReplaceTool, ReplacementCopiesTheLocalPoseUnderTheParentAndKeepsTheFoundObject) {
    lf::Transform& a = At("BoxA");
    lf::Transform& b = At("BoxA/BoxB");
    lf::Transform& c = At("Other/BoxC");
    // Replacing while walking adds siblings to the lists being walked.
    _20ToolAccess::FindChild(*tool, *root, "Box",
                             [&](lf::Transform& t) { _20ToolAccess::ReplaceModel(*tool, t); });

    for (lf::Transform* found : {&a, &b, &c}) {
        lf::Transform* parent = found->parent();
        ASSERT_NE(parent, nullptr);
        std::vector<lf::Transform*> copies;
        for (lf::Transform* child : parent->children())
            if (child->gameObject().name() == "Replacement(Clone)") copies.push_back(child);
        ASSERT_EQ(copies.size(), 1u) << found->gameObject().name();
        const lf::Transform& copy = *copies[0];
        EXPECT_EQ(copy.localPosition(), found->localPosition()) << found->gameObject().name();
        // A quaternion and its negation describe the same rotation, so the absolute dot product is
        // compared with 1 instead of the components.
        EXPECT_NEAR(std::abs(glm::dot(copy.localRotation(), found->localRotation())), 1.0f, 1e-6f);
        EXPECT_EQ(copy.localScale(), found->localScale());
        EXPECT_NE(copy.Find("Part"), nullptr);  // the whole template tree
    }
    EXPECT_EQ(At("BoxA").localScale(), glm::vec3(2.0f, 3.0f, 4.0f));  // the found objects stay
    EXPECT_EQ(root->childCount(), 3);                                 // BoxA, Other, and the copy beside BoxA
    // BoxB and its copy. Each of the three parents gains exactly one child: the root goes from 2
    // to 3, BoxA from 1 to 2 and Other from 2 to 3.
    EXPECT_EQ(At("BoxA").childCount(), 2);
    EXPECT_EQ(At("Other").childCount(), 3);
}

TEST_F(ReplaceTool, CopiesThatMatchThePrefixAreNotVisitedByTheWalkThatMadeThem) {
    // The copies are named "BoxTemplate(Clone)" and so match the "Box" prefix themselves, which
    // the "Replacement" template of the fixture does not.
    tool->replaceModel = lf::Ref<lf::GameObject>(lf::GameObject::Create("BoxTemplate"));
    int calls = 0;
    _20ToolAccess::FindChild(*tool, *root, "Box", [&](lf::Transform& t) {
        if (++calls <= 10)
            _20ToolAccess::ReplaceModel(*tool, t);  // bounded, should the walk chase its copies
    });
    // BoxA, BoxB and BoxC only. A walk that also visited its copies would go past 3, and the limit
    // of ten replacements lets it end and fail here.
    EXPECT_EQ(calls, 3);
    // Shows that a matching copy really was made beside BoxA, so the count of three is not due to
    // missing copies.
    EXPECT_NE(root->Find("BoxTemplate(Clone)"), nullptr);
}

TEST_F(ReplaceTool, CutSpirteReadsItsTextureFromContent) {
    auto* cut = root->gameObject().GetComponent<CutSpirte>();
    ASSERT_NE(cut, nullptr);
    ASSERT_TRUE(cut->texture);
    EXPECT_EQ(cut->texture->resourcePath(), "UI/Sprites/bar_bg");
    // The path alone would not show that the image was read; a width above zero does.
    EXPECT_GT(cut->texture->width, 0);
}

TEST(DevOption, TheSwitchIsOffByDefaultAndItsHelpListsTheKeys) {
    std::vector<std::string> args[] = {{"limbfall"}, {"limbfall", "--dev"}};
    for (int i = 0; i < 2; ++i) {
        std::vector<char*> argv;
        // The pointers refer to the strings in `args`, which must therefore outlive the Parse
        // call.
        for (auto& a : args[i]) argv.push_back(a.data());
        lf::AppOptions o;
        // An empty result means the program should go on and run; a value is an exit status, as
        // the 0 for --help below.
        EXPECT_FALSE(lf::Application::Parse(int(argv.size()), argv.data(), o).has_value());
        EXPECT_EQ(o.dev, i == 1);
    }
    std::string help[] = {"limbfall", "--help"};
    char* argv[] = {help[0].data(), help[1].data()};
    lf::AppOptions o;
    ::testing::internal::CaptureStdout();
    auto code = lf::Application::Parse(2, argv, o);
    // Ends the capture before the checks, so that their own failure messages are printed normally.
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_NE(out.find("--dev"), std::string::npos);
    EXPECT_NE(
        out.find("Space pause/resume with the UI hidden, L the tool's level, P/N previous/next level, G "
                 "+10000000 gold"),
        std::string::npos)
        << out;
}

}  // namespace
