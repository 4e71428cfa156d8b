/*
 * Creates UI objects in code and puts components on them. Overlay makes a root canvas with a
 * full-screen backdrop, Rect makes a placed child, and Picture and Label each add a graphic to
 * such a rect; Button combines all three and attaches the listener. The functions hold no state
 * and return what they made, so callers can adjust it further.
 */
#include "sdk-desktop/SdkUi.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace sdk {

namespace {
// The cast is unchecked, so the object's transform must really be a RectTransform; Rect calls this
// on an object that CreateUI has just made.
lf::RectTransform& RectOf(lf::GameObject& go) {
    return static_cast<lf::RectTransform&>(go.transform());
}
}  // namespace

lf::GameObject& SdkUi::Overlay(const std::string& name, int sortingOrder, lf::Color dim) {
    lf::GameObject& root = lf::GameObject::CreateUI(name);
    root.layer(lf::Layers::kUI);
    if (lf::Scene* scene = root.scene()) scene->DontDestroyOnLoad(root);
    root.AddComponent<lf::CanvasScaler>();
    root.AddComponent<lf::Canvas>().sortingOrder(sortingOrder);
    // Pointers reach the overlay's buttons only through an event system; bring one when the
    // scene has none.
    if (!lf::EventSystem::current()) root.AddComponent<lf::EventSystem>();
    lf::RectTransform& backdrop = Rect(root, "Backdrop", {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Rect pins both anchors to one point. Spread to opposite corners, they make sizeDelta
    // relative to the parent, so zero means exactly the root's size.
    backdrop.anchorMin({0, 0});
    backdrop.anchorMax({1, 1});
    backdrop.sizeDelta({0, 0});
    Picture(backdrop, "", dim);
    return root;
}

std::shared_ptr<lf::Sprite> SdkUi::Round() {
    constexpr int kSize = 32;
    auto texture = std::make_shared<lf::Texture>();
    texture->width = kSize;
    texture->height = kSize;
    texture->pixels.resize(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Coverage of the pixel by the disc, with a one-pixel soft edge.
            float d = std::hypot(x + 0.5f - kSize / 2.0f, y + 0.5f - kSize / 2.0f);
            // d is measured from the pixel's centre to the disc's. Pixel (0, 15) has d = 15.51 and
            // alpha 0.99, stored as 253; the corner (0, 0) has d = 21.92 and is clamped to 0.
            float alpha = std::clamp(kSize / 2.0f - d + 0.5f, 0.0f, 1.0f);
            uint8_t* p = &texture->pixels[size_t(y * kSize + x) * 4];
            // White even where alpha is 0, so blending neighbouring pixels at the rim brings in no
            // dark colour.
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(alpha * 255.0f + 0.5f);
        }
    // The border is 15 pixels on each side, which leaves the middle 2 of the 32 to stretch when
    // sliced.
    return lf::Sprite::Create(texture, glm::vec4(kSize / 2 - 1));
}

lf::RectTransform& SdkUi::Rect(lf::GameObject& parent, const std::string& name, glm::vec2 anchor,
                               glm::vec2 position, glm::vec2 size) {
    lf::GameObject& go = lf::GameObject::CreateUI(name, &parent.transform());
    go.layer(lf::Layers::kUI);
    lf::RectTransform& rt = RectOf(go);
    rt.anchorMin(anchor);
    rt.anchorMax(anchor);
    // With the pivot on the anchor, the position is an offset from the matching edge: anchor {0.5,
    // 1} with position {0, -70} puts the rect's top edge 70 units below the parent's top.
    rt.pivot(anchor);
    rt.sizeDelta(size);
    rt.anchoredPosition(position);
    return rt;
}

lf::Image& SdkUi::Picture(lf::RectTransform& rect, const std::string& sprite, lf::Color color) {
    lf::Image& image = rect.gameObject().AddComponent<lf::Image>();
    if (!sprite.empty()) {
        if (auto s = lf::Resources::Load<lf::Sprite>("UI/Sprites/" + sprite)) {
            // The border is read before the next line moves the sprite away.
            image.type(s->hasBorder() ? lf::Image::Type::Sliced : lf::Image::Type::Simple);
            image.sprite(std::move(s));
        }
    }
    image.color(color);
    return image;
}

lf::Text& SdkUi::Label(lf::RectTransform& rect, const std::string& text, int size, lf::Color color, bool bold,
                       lf::TextAnchor alignment) {
    lf::Text& label = rect.gameObject().AddComponent<lf::Text>();
    if (bold) {
        label.font(lf::Resources::Load<lf::Font>("Fonts/DejaVuSans-Bold"));
        label.outline(true);
    }
    label.text(text);
    label.fontSize(size);
    label.color(color);
    label.alignment(alignment);
    label.raycastTarget(false);
    return label;
}

lf::Button& SdkUi::Button(lf::GameObject& parent, const std::string& name, glm::vec2 anchor,
                          glm::vec2 position, glm::vec2 size, const std::string& sprite,
                          const std::string& label, std::function<void()> onClick) {
    lf::RectTransform& rt = Rect(parent, name, anchor, position, size);
    Picture(rt, sprite, lf::Color::White());
    lf::Button& button = rt.gameObject().AddComponent<lf::Button>();
    if (!label.empty()) {
        // The text gets its own child, raised 6 units, and its size follows the button's height:
        // 130 gives 46. It ignores pointers, so presses land on the picture.
        lf::RectTransform& text = Rect(rt.gameObject(), "Label", {0.5f, 0.5f}, {0, 6}, size);
        Label(text, label, int(size.y * 0.36f), lf::Color::White(), true);
    }
    button.onClick.AddListener(std::move(onClick));
    return button;
}

}  // namespace sdk
