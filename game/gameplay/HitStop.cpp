/*
 * Stops game time on a hard hit and gives it back after a span of real time. Hit computes the span
 * with Length, saves the time scale and sets it to 0; Update polls the real clock and calls
 * Release.
 */
#include "game/gameplay/HitStop.h"

#include <algorithm>

#include "engine/assets/Registry.h"
#include "engine/core/StaticResets.h"
#include "engine/time/Time.h"
#include "game/fw/DialogManager.h"
#include "game/fw/ViewManager.h"

lf::Ref<HitStop> HitStop::I;

void HitStop::Awake() {
    I = lf::Ref<HitStop>(this);
}

bool HitStop::Blocked() {
    if (DialogManager::I && DialogManager::I->IsOpen()) return true;
    return ViewManager::I && ViewManager::I->curName() == "EndView(Clone)";
}

float HitStop::Length(float impulse, float threshold, bool shock) const {
    if (!(impulse > threshold)) return 0.0f;
    // With defaults and threshold 100, impulse 160 gives over = 0.5 and 0.09 s, or 0.135 s for a
    // shock.
    const float over = fullImpulse > 0.0f ? std::min((impulse - threshold) / fullImpulse, 1.0f) : 1.0f;
    float seconds = minSeconds + (maxSeconds - minSeconds) * over;
    if (shock) seconds *= shockFactor;
    return std::clamp(seconds, 0.0f, maxSeconds);
}

float HitStop::Hit(float impulse, float threshold, bool shock) {
    if (!isActiveAndEnabled() || Blocked()) return 0.0f;
    const float seconds = Length(impulse, threshold, shock);
    if (seconds <= 0.0f) return 0.0f;
    // Extends the span without saving the scale again; that would store 0 and leave the game
    // stopped.
    if (frozen_) {
        length_ = std::min(length_ + seconds, maxSeconds);
        return length_;
    }
    frozen_ = true;
    startedAt_ = lf::Time::unscaledTimeAsDouble();
    length_ = seconds;
    savedScale_ = lf::Time::timeScale();
    lf::Time::timeScale(0.0f);
    return length_;
}

void HitStop::Update() {
    if (!frozen_) return;
    // The frame of the hit had run its game time already: the freeze counts from the next one.
    if (Blocked() || lf::Time::unscaledTimeAsDouble() - startedAt_ + 1e-6 >= double(length_)) Release();
}

// A disabled component gets no more updates to end the freeze, so it ends here.
void HitStop::OnDisable() {
    Release();
}

void HitStop::Release() {
    // Without a freeze `savedScale_` is stale and must not overwrite a pause set elsewhere.
    if (!frozen_) return;
    frozen_ = false;
    // Someone else (the developer tool's pause) set a scale meanwhile: theirs stays.
    if (lf::Time::timeScale() == 0.0f) lf::Time::timeScale(savedScale_);
}

namespace {
const auto kReg = lf::Register<HitStop>("HitStop")
                      .Field("minSeconds", &HitStop::minSeconds)
                      .Field("maxSeconds", &HitStop::maxSeconds)
                      .Field("fullImpulse", &HitStop::fullImpulse)
                      .Field("shockFactor", &HitStop::shockFactor);
const bool kReset = [] {
    lf::StaticResets::Add([] { HitStop::I.reset(); });
    return true;
}();
}  // namespace
