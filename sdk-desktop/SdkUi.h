#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/ui/TextLayout.h"

namespace lf {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace lf

namespace sdk {

/// Small builders for the desktop SDK's overlays, which it makes in code on top of the game.
/// Sizes are UI units of the 1080 x 1920 reference layout.
class SdkUi {
public:
    /// A root canvas drawn above everything of the game, scaled from 1080 x 1920, kept over
    /// scene changes. Its full-screen backdrop of `dim` catches every pointer, so nothing
    /// below it can be pressed while it is open.
    static lf::GameObject& Overlay(const std::string& name, int sortingOrder, lf::Color dim);
    /// A rect under `parent`, anchored (and pivoted) at `anchor` of the parent's rect.
    static lf::RectTransform& Rect(lf::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                   glm::vec2 position, glm::vec2 size);
    /// An image of the UI sprite `sprite` ("UI/Sprites/<sprite>"; sliced when it has a border),
    /// or of plain colour when the sprite is "" or missing.
    static lf::Image& Picture(lf::RectTransform& rect, const std::string& sprite, lf::Color color);
    /// A text filling `rect`, bold with an outline when asked; it lets pointers through.
    static lf::Text& Label(lf::RectTransform& rect, const std::string& text, int size, lf::Color color,
                           bool bold, lf::TextAnchor alignment = lf::TextAnchor::MiddleCenter);
    /// A white disc (32 x 32 pixels) with a border of its radius: sliced it draws capsules and
    /// rounded bars of any size, simple it draws circles. Made in code, so it never goes missing.
    static std::shared_ptr<lf::Sprite> Round();
    /// A sprite button with a bold label that runs `onClick`.
    static lf::Button& Button(lf::GameObject& parent, const std::string& name, glm::vec2 anchor,
                              glm::vec2 position, glm::vec2 size, const std::string& sprite,
                              const std::string& label, std::function<void()> onClick);
};

}  // namespace sdk
