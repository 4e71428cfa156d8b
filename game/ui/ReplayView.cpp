/*
 * Puts a panel over the kill cam's playback and turns mouse input into speed changes or a close.
 * Open starts the playback and hides the panel's siblings, Update follows the press, and Close
 * undoes both, also when the playback ends by itself. Hide(true) records what it changes in
 * hidden_ and Hide(false) restores from that record, so the two calls must alternate; open_ sees
 * to that.
 */
#include "game/ui/ReplayView.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/fw/Fw.h"
#include "game/gameplay/KillCam.h"

std::string ReplayView::SpeedLabel(float speed) {
    if (speed >= 1.0f) return fmt::format("{:g}x", std::round(speed * 10.0f) / 10.0f);
    return fmt::format("1/{:g}x", std::round(10.0f / speed) / 10.0f);
}

bool ReplayView::Open() {
    KillCam* cam = KillCam::I.get();
    // A second call while open returns true without restarting the playback. Play is tried before
    // anything is hidden, so a refusal leaves the screen untouched.
    if (open_ || !cam || !cam->Play()) return open_;
    open_ = true;
    openedFrame_ = lf::Time::frameCount();
    pressed_ = dragged_ = false;
    gameObject().SetActive(true);
    transform().SetAsLastSibling();
    Hide(true);
    if (speedText) speedText->text(SpeedLabel(cam->speed()));
    return true;
}

void ReplayView::Close() {
    if (!open_) return;
    open_ = false;
    if (KillCam* cam = KillCam::I.get()) cam->Stop();
    Hide(false);
    gameObject().SetActive(false);
}

void ReplayView::OnDestroy() {
    // Destruction does not pass through Close, so a running playback has to be stopped here.
    if (open_ && KillCam::I) KillCam::I->Stop();
}

void ReplayView::Hide(bool hidden) {
    if (hidden) {
        lf::Transform* parent = transform().parent();
        if (!parent) return;
        for (int i = 0; i < parent->childCount(); ++i) {
            lf::Transform* t = parent->GetChild(i);
            if (t == &transform()) continue;
            hidden_.emplace_back(lf::Ref<lf::Transform>(t), t->localScale());
            t->localScale(glm::vec3(0.0f));  // out of sight and out of reach, with no handlers run
        }
        lf::Image* back = parent->GetComponent<lf::Image>();
        // Only a backdrop that was on is remembered; one that was already off is therefore not
        // switched on by the restore.
        if (back && back->enabled()) {
            backdrop_ = lf::Ref<lf::Image>(back);
            back->enabled(false);
        }
        return;
    }
    for (const auto& [t, scale] : hidden_)
        if (t) t->localScale(scale);
    hidden_.clear();
    if (backdrop_) backdrop_->enabled(true);
    backdrop_.reset();
}

void ReplayView::Update() {
    KillCam* cam = KillCam::I.get();
    if (!open_) return;
    if (!cam || !cam->playing()) {
        Close();
        return;
    }
    if (lf::Time::frameCount() == openedFrame_) return;  // the click that opened the replay
    const glm::vec2 at(lf::Input::mousePosition());
    if (lf::Input::GetMouseButtonDown(0)) {
        pressed_ = true;
        dragged_ = false;
        pressAt_ = at;
        pressSpeed_ = cam->speed();
    } else if (pressed_ && lf::Input::GetMouseButton(0)) {
        const float dx = at.x - pressAt_.x;
        const float threshold = Fw::eventSystem ? float(Fw::eventSystem->pixelDragThreshold()) : 10.0f;
        // Once set, dragged_ lasts until the next press: moving back to the start point does not
        // make the release a tap again. A vertical move counts as a drag too, though only dx
        // alters the speed.
        if (std::abs(dx) > threshold || glm::length(at - pressAt_) > threshold) dragged_ = true;
        if (dragged_) {
            const float perDoubling = cam->dragPixelsPerDoubling > 0.0f ? cam->dragPixelsPerDoubling : 80.0f;
            // The speed comes from the one at the press, not from the last frame, so returning to
            // the start point brings it back. At 80 pixels per doubling, a press at 1x moved 160
            // right asks for 4x, and 80 left for 1/2x. The label reads the speed back from the
            // kill cam, which may have limited it.
            cam->speed(pressSpeed_ * std::exp2(dx / perDoubling));
            if (speedText) speedText->text(SpeedLabel(cam->speed()));
        }
    } else if (pressed_ && lf::Input::GetMouseButtonUp(0)) {
        pressed_ = false;
        if (!dragged_) Close();  // a tap
    }
}

namespace {
const auto kReg = lf::Register<ReplayView>("ReplayView").Field("speedText", &ReplayView::speedText);
}
