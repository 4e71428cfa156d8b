#pragma once

#include <vector>

#include "engine/assets/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace lf::test {

/// The shop-like scroll view of tests/fixtures/ui/ScrollShop: a 600 x 600 unit view (window
/// pixels x 120..420, y 330..630 at scale 0.5) over a content of ten 180-unit cells in three
/// columns (spacing 20, 20 units top and bottom), 820 units tall: 220 units to scroll. At rest
/// cell i spans x 125 + 100 * (i % 3) .. +90 and y 620 - 100 * (i / 3) .. -90 (window pixels), so
/// the fourth row (Cell9) is hidden below the view.
class ScrollFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Resources::SetContentRoot(LF_FIXTURES_DIR);
        events = &GameObject::Create("EventSystem").AddComponent<EventSystem>();
        GameObject* prefab = Resources::LoadPrefab("ui/ScrollShop");
        ASSERT_NE(prefab, nullptr);
        root = &Instantiate(*prefab);
        scroll = root->transform().Find("View")->gameObject().GetComponent<ScrollRect>();
        ASSERT_NE(scroll, nullptr);
        content = scroll->content().get();
        ASSERT_NE(content, nullptr);
        for (int i = 0; i < 10; ++i) {
            Button* b = Cell(i).gameObject().GetComponent<Button>();
            b->onClick.AddListener([this, i] { clicks.push_back(i); });
        }
        Frame();
    }

    RectTransform& Cell(int i) {
        return *dynamic_cast<RectTransform*>(content->Find("Cell" + std::to_string(i)));
    }
    /// The content's scroll position: units it has moved up from the top end.
    float scrolled() const { return content->anchoredPosition().y; }
    void ScrollTo(float y) {
        content->anchoredPosition({content->anchoredPosition().x, y});
        Frame();
    }

    /// Presses at `from` with the mouse (pointer -1) or a finger, then moves to each point in
    /// turn, one frame each; the pointer stays down.
    void PressAndMove(int pointer, glm::vec2 from, const std::vector<glm::vec2>& path) {
        pointer < 0 ? input().PressMouse(from) : input().PressTouch(pointer, from);
        Frame();
        for (glm::vec2 p : path) Move(pointer, p);
    }
    /// Moves a held pointer and runs a frame.
    void Move(int pointer, glm::vec2 to) {
        pointer < 0 ? input().MoveMouse(to) : input().MoveTouch(pointer, to);
        Frame();
    }
    void Release(int pointer, glm::vec2 at) {
        pointer < 0 ? input().ReleaseMouse(at) : input().ReleaseTouch(pointer, at);
        Frame();
    }

    EventSystem* events = nullptr;
    GameObject* root = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> clicks;
};

}  // namespace lf::test
