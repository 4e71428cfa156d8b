#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace lf::test {

/// Counts the clicks content binds to it.
class UiClickProbe : public Component {
public:
    int hits = 0;
    std::vector<std::string> said;
    void Hit() { ++hits; }
    void Say(const std::string& what) { said.push_back(what); }
};

namespace {
const auto probeReg = Register<UiClickProbe>("UiClickProbe")
                          .Method("Hit", &UiClickProbe::Hit)
                          .Method("Say", &UiClickProbe::Say);

// A canvas (scale 0.5) with an event system and two overlapping buttons: A spans window pixels
// (170, 430) .. (370, 530), B (drawn above A) spans (220, 430) .. (420, 530).
class UIEventSystem : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject::Create("EventSystem").AddComponent<EventSystem>();
        canvas = &MakeCanvas();
        a = &MakeButton("A", {0, 0});
        b = &MakeButton("B", {100, 0});
        a->onClick.AddListener([this] { ++clicksA; });
        b->onClick.AddListener([this] { ++clicksB; });
    }
    Button& MakeButton(const char* name, glm::vec2 pos) {
        RectTransform& rt = MakeRect(name, *canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {400, 200});
        rt.gameObject().AddComponent<Image>();
        return rt.gameObject().AddComponent<Button>();
    }
    void Click(glm::vec2 p) {
        input().PressMouse(p);
        Frame();
        input().ReleaseMouse(p);
        Frame();
    }

    static constexpr glm::vec2 kOnlyA{190, 480}, kBoth{300, 480}, kOnlyB{400, 480}, kNothing{50, 50};
    GameObject* canvas = nullptr;
    Button* a = nullptr;
    Button* b = nullptr;
    int clicksA = 0, clicksB = 0;
};

TEST_F(UIEventSystem, ClickOverAButtonRunsItsListenerOnce) {
    Click(kOnlyA);
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
    Frame(5);
    EXPECT_EQ(clicksA, 1);
    // Press and release arriving in the same frame still make exactly one click.
    input().PressMouse(kOnlyA);
    input().ReleaseMouse(kOnlyA);
    Frame(3);
    EXPECT_EQ(clicksA, 2);
}

TEST_F(UIEventSystem, TheTopmostOfOverlappingButtonsGetsTheClick) {
    Click(kBoth);
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(clicksA, 0);
    // Sibling order is draw order: moved to the top, A takes the overlap.
    a->transform().SetAsLastSibling();
    Click(kBoth);
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1);
    // A graphic that is no raycast target lets pointers through to what is below it.
    a->GetComponent<Image>()->raycastTarget(false);
    Click(kBoth);
    EXPECT_EQ(clicksB, 2);
    // A canvas sorted above wins over everything in a lower one.
    GameObject& popup = MakeCanvas("Popup", 10);
    Button& cover = MakeRect("Cover", popup, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {2000, 2000})
                        .gameObject()
                        .AddComponent<Button>();
    cover.gameObject().AddComponent<Image>();
    int covered = 0;
    cover.onClick.AddListener([&] { ++covered; });
    Click(kOnlyB);
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(clicksB, 2);
}

TEST_F(UIEventSystem, ClickNeedsPressAndReleaseOverTheSameButton) {
    input().PressMouse(kOnlyA);
    Frame();
    EXPECT_TRUE(a->isPressed());
    input().MoveMouse(kNothing);
    Frame();
    EXPECT_FALSE(a->isPressed());  // the press tint follows the pointer off the button
    input().ReleaseMouse(kNothing);
    Frame();
    input().PressMouse(kNothing);
    Frame();
    input().ReleaseMouse(kOnlyA);
    Frame();
    input().PressMouse(kOnlyA);
    Frame();
    input().ReleaseMouse(kOnlyB);
    Frame();
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(clicksB, 0);
}

TEST_F(UIEventSystem, PressOverUiReportsThatFingerOverUi) {
    input().PressTouch(3, kOnlyA);
    input().PressTouch(4, kNothing);
    Frame();
    EventSystem* es = EventSystem::current();
    ASSERT_NE(es, nullptr);
    EXPECT_TRUE(es->IsPointerOverGameObject(3));
    EXPECT_FALSE(es->IsPointerOverGameObject(4));
    EXPECT_FALSE(es->IsPointerOverGameObject(5));  // not on the screen
    input().ReleaseTouch(3, kOnlyA);
    input().ReleaseTouch(4, kNothing);
    Frame();
    EXPECT_TRUE(es->IsPointerOverGameObject(3));  // still listed in the frame it ends
    EXPECT_EQ(clicksA, 1);                        // a tap is a click, once
    Frame();
    EXPECT_FALSE(es->IsPointerOverGameObject(3));
    EXPECT_EQ(clicksA, 1);
    // The mouse pointer is over UI wherever it hovers a target, pressed or not.
    input().MoveMouse(kOnlyB);
    Frame();
    EXPECT_TRUE(es->IsPointerOverGameObject());
    input().MoveMouse(kNothing);
    Frame();
    EXPECT_FALSE(es->IsPointerOverGameObject(EventSystem::kMousePointer));
}

TEST_F(UIEventSystem, RemovedListenerIsNotCalledAgain) {
    int other = 0;
    int handle = a->onClick.AddListener([&] { ++other; });
    Click(kOnlyA);
    EXPECT_EQ(other, 1);
    EXPECT_TRUE(a->onClick.RemoveListener(handle));
    EXPECT_FALSE(a->onClick.RemoveListener(handle));
    Click(kOnlyA);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(clicksA, 2);
    // A listener removing a later one during the click stops it for that click already.
    int late = 0;
    int lateHandle = 0;
    a->onClick.AddListener([&] { a->onClick.RemoveListener(lateHandle); });
    lateHandle = a->onClick.AddListener([&] { ++late; });
    Click(kOnlyA);
    EXPECT_EQ(late, 0);
}

TEST_F(UIEventSystem, OnlyEnabledInteractableButtonsClick) {
    // A disabled button gives the pointer to the next enabled button above its graphic (none).
    a->enabled(false);
    Click(kOnlyA);
    EXPECT_EQ(clicksA, 0);
    a->enabled(true);
    a->interactable(false);
    Click(kOnlyA);
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(a->GetComponent<Image>()->tint(), a->disabledColor());
    a->interactable(true);
    // An inactive button is neither clicked nor under the pointer.
    a->gameObject().SetActive(false);
    Click(kOnlyA);
    EXPECT_EQ(clicksA, 0);
    input().MoveMouse(kOnlyA);
    Frame();
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
    a->gameObject().SetActive(true);
    Click(kOnlyA);
    EXPECT_EQ(clicksA, 1);
}

TEST_F(UIEventSystem, HeldButtonIsDarkenedInTheDrawList) {
    input().PressMouse(kOnlyA);
    Frame();
    UiDrawList list;
    Canvas::DrawAll(list);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].vertices.front().color, a->pressedColor().vec());
    EXPECT_EQ(list.batches[0].vertices.back().color, Color::White().vec());  // B is not held
    input().ReleaseMouse(kOnlyA);
    Frame();
    list = UiDrawList{};
    Canvas::DrawAll(list);
    EXPECT_EQ(list.batches[0].vertices.front().color, Color::White().vec());
}

TEST_F(UIEventSystem, ThrowingListenerIsLoggedAndTheOthersRun) {
    a->onClick.AddListener([] { throw std::runtime_error("boom"); });
    int after = 0;
    a->onClick.AddListener([&] { ++after; });
    Log::Capture log;
    Click(kOnlyA);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(log.CountContaining("boom"), 1);
}

// Click bindings written in content, resolved through the registry's named methods.
class UIButtonBinding : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Resources::SetContentRoot(LF_FIXTURES_DIR);
    }
};

TEST_F(UIButtonBinding, ContentBindingsCallRegisteredMethods) {
    GameObject* prefab = Resources::LoadPrefab("ui/ClickBinding");
    ASSERT_NE(prefab, nullptr);
    GameObject::Create("EventSystem").AddComponent<EventSystem>();
    GameObject& menu = Instantiate(*prefab);
    auto* probe = menu.GetComponent<UiClickProbe>();
    ASSERT_NE(probe, nullptr);
    // "Play" sits 300 units below the centre: window (270, 330); its label takes the ray and
    // the button above it the click.
    input().PressMouse({270, 330});
    Frame();
    input().ReleaseMouse({270, 330});
    Frame();
    EXPECT_EQ(probe->hits, 1);
    EXPECT_EQ(probe->said, std::vector<std::string>{"play"});
    // Each clone's bindings point into that clone.
    GameObject& second = Instantiate(*prefab);
    second.GetComponent<Canvas>()->sortingOrder(5);
    input().PressMouse({270, 330});
    input().ReleaseMouse({270, 330});
    Frame(2);
    EXPECT_EQ(second.GetComponent<UiClickProbe>()->hits, 1);
    EXPECT_EQ(probe->hits, 1);
}

TEST_F(UIButtonBinding, BadBindingsFailAtLoadWithTheirPath) {
    struct Case {
        const char* prefab;
        const char* jsonPath;
        const char* message;
    };
    const Case cases[] = {
        {"ui/ClickBindingBadMethod", "/children/0/components/1/onClick/0/method",
         "no registered method 'Jump'"},
        {"ui/ClickBindingBadTarget", "/children/0/components/1/onClick/1/target", "Missing/Object"},
    };
    for (const Case& c : cases) {
        try {
            Resources::LoadPrefab(c.prefab);
            ADD_FAILURE() << c.prefab << " loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(e.file().find(std::string(c.prefab) + ".prefab.json"), std::string::npos) << e.what();
            EXPECT_EQ(e.jsonPath(), c.jsonPath) << e.what();
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
        }
    }
}

// The example prefab of docs/ui.md (its binding pointed at the probe), read against the game's
// content: it lays out and clicks as the page says.
TEST_F(UIEventSystem, DocumentedHudExampleLaysOutAndClicks) {
    std::ifstream in(std::string(LF_FIXTURES_DIR) + "/ui/Hud.prefab.json");
    std::stringstream text;
    text << in.rdbuf();
    PrefabAsset hud;
    PrefabReader::ReadPrefab(PrefabReader::Parse(text.str(), "Hud.prefab.json"), "Hud.prefab.json", hud);
    GameObject& root = Instantiate(*hud.root());
    auto* gold = dynamic_cast<RectTransform*>(root.transform().Find("Gold"));
    ASSERT_NE(gold, nullptr);
    // 420 x 110 units hanging 60 units below the top centre: window (165, 875) .. (375, 930).
    EXPECT_EQ(WorldRect(*gold), glm::vec4(165, 875, 210, 55));
    auto* amount = root.transform().Find("Gold/TxtGold")->gameObject().GetComponent<Text>();
    ASSERT_NE(amount, nullptr);
    EXPECT_GT(amount->preferredWidth(), 0.0f);
    // BtnPlay: 560 x 180 units, centred 360 units above the bottom: window (130, 135) .. (410, 225).
    input().PressTouch(0, {270, 180});
    Frame();
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(0));
    input().ReleaseTouch(0, {270, 180});
    Frame();
    EXPECT_EQ(root.GetComponent<UiClickProbe>()->hits, 1);
}

}  // namespace
}  // namespace lf::test
