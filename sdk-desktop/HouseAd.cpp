/*
 * Shows a full-screen ad with an animated card and a countdown, and tells DesktopSdk how it ended.
 * Show builds the overlay while it is inactive; Update then drives the animation, the progress bar
 * and the close button from the real time since start_. Close reports whether the time had run
 * out, Dismiss only removes the overlay, and OnDestroy reports an unwatched ad when the object was
 * taken away. They share closed_, set before anything is destroyed or reported, so the calls back
 * and forth with DesktopSdk::FinishAd do not repeat.
 */
#include "sdk-desktop/HouseAd.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk-desktop/DesktopSdk.h"
#include "sdk-desktop/SdkUi.h"

namespace sdk {

namespace {

constexpr int kSortingOrder = 30000;
const lf::Color kSky{0.55f, 0.78f, 0.95f, 1.0f};
const lf::Color kSkin{0.96f, 0.36f, 0.22f, 1.0f};
const lf::Color kGlow{1.0f, 0.86f, 0.45f, 1.0f};
const lf::Color kSteel{0.62f, 0.66f, 0.70f, 1.0f};
const lf::Color kEdge{0.85f, 0.12f, 0.12f, 1.0f};
const lf::Color kYellow{1.0f, 0.84f, 0.25f, 1.0f};

double Now() {
    return lf::Time::unscaledTimeAsDouble();
}

glm::quat RollZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

// The ragdoll: position and length of each capsule relative to the hips, and its resting angle.
struct Limb {
    const char* name;
    glm::vec2 at;
    glm::vec2 size;
    float angle;
};
// Build adds the parts to limbs_ in this order and Animate pairs the two by index, so limbs_[i]
// must stay the part of kLimbs[i].
const Limb kLimbs[] = {
    {"Torso", {0, 70}, {70, 170}, 0},     {"Head", {0, 190}, {84, 84}, 0},
    {"ArmL", {-70, 110}, {34, 130}, -35}, {"ArmR", {70, 110}, {34, 130}, 35},
    {"LegL", {-28, -80}, {40, 150}, -12}, {"LegR", {28, -80}, {40, 150}, 12},
};

}  // namespace

HouseAd& HouseAd::Show(const std::string& scene, double seconds, bool autoClose) {
    lf::GameObject& root = SdkUi::Overlay("DesktopSdkAd", kSortingOrder, {0.04f, 0.05f, 0.09f, 0.96f});
    root.SetActive(false);  // fields first, then its handlers
    HouseAd& ad = root.AddComponent<HouseAd>();
    ad.scene_ = scene;
    // A negative length counts as zero, so the countdown is over on the first Update.
    ad.length_ = std::max(0.0, seconds);
    ad.autoClose_ = autoClose;
    ad.start_ = Now();
    ad.Build();
    root.SetActive(true);
    return ad;
}

// With a length of 5 s this gives 3 after 2 s, and stays at 0 from 5 s on.
double HouseAd::remaining() const {
    return std::max(0.0, length_ - (Now() - start_));
}

void HouseAd::Build() {
    lf::GameObject& root = gameObject();

    lf::RectTransform& badge = SdkUi::Rect(root, "Badge", {0, 1}, {48, -48}, {300, 70});
    SdkUi::Label(badge, "AD", 40, {1, 1, 1, 0.55f}, true, lf::TextAnchor::MiddleLeft);

    // Usable from the start: Close finds out whether time was left, so skipping early counts as
    // not watched.
    skip_ =
        &SdkUi::Button(root, "Skip", {1, 1}, {-36, -36}, {120, 120}, "icon_close", "", [this] { Close(); });

    // The film: a sky card with a blade at the bottom and a ragdoll falling onto it.
    lf::RectTransform& card = SdkUi::Rect(root, "Card", {0.5f, 0.5f}, {0, 140}, {920, 1180});
    SdkUi::Picture(card, "panel", lf::Color::White());
    lf::RectTransform& sky = SdkUi::Rect(card.gameObject(), "Sky", {0.5f, 0.5f}, {0, -40}, {820, 900});
    SdkUi::Picture(sky, "", kSky);
    lf::RectTransform& title = SdkUi::Rect(card.gameObject(), "Title", {0.5f, 1}, {0, -40}, {860, 150});
    SdkUi::Label(title, "LIMBFALL", 110, lf::Color::White(), true);

    lf::RectTransform& blade = SdkUi::Rect(sky.gameObject(), "Blade", {0.5f, 0}, {0, 60}, {520, 60});
    SdkUi::Picture(blade, "", kSteel);
    lf::RectTransform& edge = SdkUi::Rect(blade.gameObject(), "Edge", {0.5f, 1}, {0, 0}, {520, 14});
    SdkUi::Picture(edge, "", kEdge);

    figure_ = &SdkUi::Rect(sky.gameObject(), "Ragdoll", {0.5f, 0}, {0, 700}, {10, 10});
    const auto round = SdkUi::Round();
    for (const Limb& l : kLimbs) {
        lf::RectTransform& part = SdkUi::Rect(figure_->gameObject(), l.name, {0.5f, 0.5f}, l.at, l.size);
        // With its pivot in the middle, a part turns about its own centre when Animate rotates it.
        part.pivot({0.5f, 0.5f});
        part.anchoredPosition(l.at);
        lf::Image& skin = SdkUi::Picture(part, "", kSkin);
        skin.sprite(round);
        // The head is square and can be drawn whole; the long parts are sliced so that their round
        // ends are not stretched.
        skin.type(std::string_view(l.name) == "Head" ? lf::Image::Type::Simple : lf::Image::Type::Sliced);
        part.localRotation(RollZ(l.angle));
        limbs_.emplace_back(&part);
    }
    lf::RectTransform& crunch = SdkUi::Rect(sky.gameObject(), "Crunch", {0.5f, 0}, {0, 230}, {700, 140});
    crunch_ = &SdkUi::Label(crunch, "CRUNCH!", 96, kYellow, true);

    lf::RectTransform& tagline = SdkUi::Rect(root, "Tagline", {0.5f, 0}, {0, 420}, {980, 120});
    SdkUi::Label(tagline, "Grab a limb. Drag it over the wall. Let go.", 44, lf::Color::White(), false);

    lf::RectTransform& bar = SdkUi::Rect(root, "Progress", {0.5f, 0}, {0, 330}, {760, 44});
    SdkUi::Picture(bar, "bar_bg", lf::Color::White());
    lf::RectTransform& fill = SdkUi::Rect(bar.gameObject(), "Fill", {0.5f, 0.5f}, {0, 0}, {744, 36});
    lf::Image& fillImage = SdkUi::Picture(fill, "bar_fill", lf::Color::White());
    fillImage.type(lf::Image::Type::Filled);
    fillImage.fillAmount(0);
    progress_ = &fillImage;

    lf::RectTransform& count = SdkUi::Rect(root, "Countdown", {0.5f, 0}, {0, 240}, {900, 80});
    countdown_ = &SdkUi::Label(count, "", 48, lf::Color::White(), true);

    lf::Button& close = SdkUi::Button(root, "Close", {0.5f, 0}, {0, 70}, {520, 150}, "btn_orange", "CLOSE",
                                      [this] { Close(); });
    // Update shows it once the countdown is over.
    close.gameObject().SetActive(false);
    close_ = &close;
    // Sets the first pose now, which also makes the crunch label transparent before the first
    // Update.
    Animate(0);
}

void HouseAd::Animate(double t) {
    // A 2.4 s loop: fall with a tumble, hit the blade, lie there glowing.
    const double cycle = std::fmod(t, 2.4);
    const double fall = std::min(cycle / 1.1, 1.0);
    // Squared for a fall that speeds up: halfway in time, at 0.55 s, drop is 0.25 and the figure
    // has come down from 700 to 560; at 1.1 s it lies at 140.
    const float drop = float(fall * fall);
    if (lf::RectTransform* f = figure_.get()) {
        f->anchoredPosition({std::sin(float(t) * 1.3f) * 60.0f, 700.0f - 560.0f * drop});
        // 160 degrees per second for 1.1 s makes 176, so the landing angle follows on without a
        // jump.
        f->localRotation(RollZ(fall < 1.0 ? float(cycle) * 160.0f : 176.0f));
    }
    const bool hit = fall >= 1.0;
    for (size_t i = 0; i < limbs_.size(); ++i) {
        lf::RectTransform* part = limbs_[i].get();
        if (!part) continue;
        // Adding i shifts the phase from limb to limb, so they do not swing in step.
        float flail = std::sin(float(t) * 9.0f + float(i)) * (hit ? 4.0f : 25.0f);
        part->localRotation(RollZ(kLimbs[i].angle + flail));
        if (auto* img = part->gameObject().GetComponent<lf::Image>()) img->color(hit ? kGlow : kSkin);
    }
    if (lf::Text* c = crunch_.get()) {
        // Grows the label from 0.6 to full size in 0.15 s; at 1.175 s into the loop pop is 0.5 and
        // the scale 0.8.
        float pop = hit ? float(std::min((cycle - 1.1) / 0.15, 1.0)) : 0.0f;
        c->transform().localScale(glm::vec3(0.6f + 0.4f * pop));
        c->color({kYellow.r, kYellow.g, kYellow.b, hit ? 1.0f : 0.0f});
    }
}

void HouseAd::Update() {
    if (closed_) return;
    const double left = remaining();
    Animate(Now() - start_);
    // A zero length shows a full bar instead of dividing by zero.
    if (lf::Image* p = progress_.get()) p->fillAmount(length_ > 0 ? float(1.0 - left / length_) : 1.0f);
    if (lf::Text* c = countdown_.get())
        c->text(left > 0 ? fmt::format("Reward in {0} s", int(std::ceil(left - 1e-9))) : "Reward earned!");
    if (left > 0) return;
    if (lf::Button* b = close_.get()) b->gameObject().SetActive(true);
    if (autoClose_) Close();
}

void HouseAd::Close() {
    if (closed_) return;
    const bool watched = finished();
    Dismiss();
    if (DesktopSdk* sdk = DesktopSdk::Current()) sdk->FinishAd(watched);
}

void HouseAd::Dismiss() {
    if (closed_) return;
    closed_ = true;
    lf::Object::Destroy(&gameObject());
}

void HouseAd::OnDestroy() {
    // Taken away without being closed (the scene went): the ad was not watched.
    if (closed_) return;
    closed_ = true;
    // FindModule is used here because Current() would start an SDK where none is running.
    if (lf::Engine* e = lf::Engine::Current())
        if (DesktopSdk* sdk = e->FindModule<DesktopSdk>()) sdk->FinishAd(false);
}

}  // namespace sdk
