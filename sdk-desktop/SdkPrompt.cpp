/*
 * Builds two modal dialogs from SdkUi pieces, each a dimmed overlay with one card that carries
 * labels and buttons. Both functions return the overlay's root, and the listener of every button
 * comes from Closer, which logs its message and destroys that root, so one press takes the whole
 * dialog down. No state is kept between calls: calling again builds another overlay.
 */
#include "sdk-desktop/SdkPrompt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk-desktop/SdkUi.h"

namespace sdk {

namespace {

constexpr int kSortingOrder = 29000;
const lf::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
const lf::Color kInk{0.20f, 0.16f, 0.12f, 1.0f};
const lf::Color kStar{1.0f, 0.78f, 0.15f, 1.0f};

// A dimmed overlay with a card; the closer destroys the whole overlay.
lf::GameObject& Card(const char* name, glm::vec2 size, lf::GameObject*& card) {
    lf::GameObject& root = SdkUi::Overlay(name, kSortingOrder, kDim);
    card = &SdkUi::Rect(root, "Card", {0.5f, 0.5f}, {0, 0}, size).gameObject();
    SdkUi::Picture(static_cast<lf::RectTransform&>(card->transform()), "panel", lf::Color::White());
    return root;
}

// The listener keeps a Ref instead of a plain reference, because it can outlive the overlay: get()
// is tested before Destroy, and the message is logged either way.
std::function<void()> Closer(lf::GameObject& root, std::string message) {
    lf::Ref<lf::GameObject> target(root);
    return [target, message] {
        lf::Log::Info(message);
        if (lf::GameObject* g = target.get()) lf::Object::Destroy(g);
    };
}

}  // namespace

lf::GameObject& SdkPrompt::ShowRating() {
    lf::GameObject* card = nullptr;
    lf::GameObject& root = Card("DesktopSdkRating", {880, 640}, card);
    lf::RectTransform& title = SdkUi::Rect(*card, "Title", {0.5f, 1}, {0, -70}, {800, 110});
    SdkUi::Label(title, "Enjoying Limbfall?", 64, kInk, false);
    lf::RectTransform& hint = SdkUi::Rect(*card, "Hint", {0.5f, 1}, {0, -170}, {800, 70});
    SdkUi::Label(hint, "Tap a star to rate it", 40, kInk, false);
    // The index is centred on the middle star: i = 0 sits at x = -280, i = 2 at 0 and i = 4 at
    // 280, which leaves 10 units between stars 130 wide.
    for (int i = 0; i < 5; ++i) {
        lf::RectTransform& star = SdkUi::Rect(*card, "Star" + std::to_string(i + 1), {0.5f, 0.5f},
                                              {(i - 2) * 140.0f, -10}, {130, 130});
        lf::Text& glyph = SdkUi::Label(star, "\u2605", 120, kStar, false);
        // Label switches pointer hits off, and a star has no picture behind it, so its glyph has
        // to catch the press for the Button.
        glyph.raycastTarget(true);
        star.gameObject().AddComponent<lf::Button>().onClick.AddListener(
            Closer(root, "DesktopSdk: rated " + std::to_string(i + 1) + " of 5 stars"));
    }
    SdkUi::Button(*card, "Later", {0.5f, 0}, {0, 50}, {400, 130}, "btn_blue", "LATER",
                  Closer(root, "DesktopSdk: rating put off"));
    return root;
}

lf::GameObject& SdkPrompt::ShowIconBox() {
    lf::GameObject* card = nullptr;
    lf::GameObject& root = Card("DesktopSdkIconBox", {880, 720}, card);
    lf::RectTransform& title = SdkUi::Rect(*card, "Title", {0.5f, 1}, {0, -70}, {800, 110});
    SdkUi::Label(title, "More games", 64, kInk, false);
    lf::RectTransform& body = SdkUi::Rect(*card, "Body", {0.5f, 0.5f}, {0, 40}, {760, 260});
    SdkUi::Label(body, "Our next games are on their way. Until then: one more level?", 44, kInk, false);
    SdkUi::Button(*card, "Close", {0.5f, 0}, {0, 50}, {400, 130}, "btn_orange", "CLOSE",
                  Closer(root, "DesktopSdk: icon box closed"));
    return root;
}

}  // namespace sdk
