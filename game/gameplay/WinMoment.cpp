/*
 * Runs a short slow-motion celebration when a level loses its last living character. AfterDeath
 * decides whether a death was the last one and hands the level to LastDeath, which arms the state
 * that Update then advances on scaled game time. Each frame Update fires Burst once after the
 * start delay, and writes the time scale that ScaleAt gives for the elapsed time. The global time
 * scale is shared with HitStop and other writers, so `written_` remembers the last value set here,
 * and the moment lets go of the scale once it finds a different one.
 */
#include "game/gameplay/WinMoment.h"

#include <algorithm>

#include "engine/assets/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/art/GameMaster.h"
#include "game/fw/Fw.h"
#include "game/fw/ViewManager.h"
#include "game/gameplay/HitStop.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/LevelRoot.h"

lf::Ref<WinMoment> WinMoment::I;

namespace {
// Clamps first, so input outside 0 to 1 gives exactly 0 or 1. The curve is flat at both ends, so
// the time scale enters and leaves each ease without a jerk; 0.25 gives about 0.156 and 0.5 gives
// 0.5.
float SmoothStep(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}
}  // namespace

void WinMoment::Awake() {
    I = lf::Ref<WinMoment>(this);
    // The win test runs 2 s of game time after the last death; the slow motion must be over
    // by then, so phases that do not fit are shortened together.
    const float fit = 1.9f;
    if (length() > fit) {
        // The factor is taken once, before any phase changes, because length() sums the live
        // fields. Phases totalling 3.8 s give 0.5, so each is halved and their proportions stay;
        // the defaults total 1.7 s and are left alone.
        const float k = fit / length();
        lf::Log::Warning(fmt::format(
            "WinMoment '{}': its phases last {:.2f} s of game time, more than the {:.1f} s before the win "
            "test; shortened to fit",
            name(), length(), fit));
        startDelay *= k;
        easeDownSeconds *= k;
        holdSeconds *= k;
        easeUpSeconds *= k;
    }
}

// Peels the phases off `t` one after another, so each test sees time counted from its own phase's
// start. The strict comparisons also skip a phase of zero length before its division. With the
// defaults, 0.575 s is 0.125 s into the ease down, half of it, which gives 1 - 0.65 * 0.5 = 0.675.
float WinMoment::ScaleAt(float t) const {
    const float slow = std::clamp(slowScale, 0.0f, 1.0f);
    t -= startDelay;
    if (t < 0.0f) return 1.0f;
    if (t < easeDownSeconds) return 1.0f + (slow - 1.0f) * SmoothStep(t / easeDownSeconds);
    t -= easeDownSeconds;
    if (t < holdSeconds) return slow;
    t -= holdSeconds;
    if (t < easeUpSeconds) return slow + (1.0f - slow) * SmoothStep(t / easeUpSeconds);
    return 1.0f;
}

bool WinMoment::LastDeath(lf::GameObject& level) {
    // `celebrated_` outlives the moment itself, so a second call for the same level instance is
    // refused even after End.
    if (!isActiveAndEnabled() || celebrated_ == lf::Ref<lf::GameObject>(level)) return false;
    celebrated_ = lf::Ref<lf::GameObject>(level);
    level_ = celebrated_;
    active_ = true;
    burst_ = false;
    elapsed_ = 0.0f;
    // The killing hit's freeze may hold the scale at 0 now: the scale to follow is its own.
    written_ = HitStop::I && HitStop::I->frozen() ? HitStop::I->resumeScale() : lf::Time::timeScale();
    lf::Log::Info(fmt::format("Level '{}' won at frame {}: the level-complete moment starts", level.name(),
                              lf::Time::frameCount()));
    return true;
}

// Expects the dying character's `status` to be false already; otherwise the loop below finds that
// character alive and nothing starts.
void WinMoment::AfterDeath(Human& human) {
    if (human.preview || !LevelRoot::I || !LevelRoot::I->content) return;
    if (ViewManager::I && ViewManager::I->curName() != "GameView(Clone)") return;
    lf::Transform* content = LevelRoot::I->content.get();
    // Climbs to the ancestor sitting directly under the content node, which is the root of the
    // level instance. A character outside that node ends at a topmost transform with no parent and
    // is turned away by the next check.
    lf::Transform* level = &human.transform();
    while (level->parent() && level->parent() != content) level = level->parent();
    if (level->parent() != content) return;  // not a character of the current level
    for (Human* h : level->gameObject().GetComponentsInChildren<Human>())
        if (h->status && !h->preview) return;
    LastDeath(level->gameObject());
}

void WinMoment::Update() {
    if (!active_) return;
    if (!level_) {  // the level went (a restart): the moment goes with it
        End();
        return;
    }
    // Scaled time makes the slow phases last longer on a real clock: 0.6 s of hold at scale 0.35
    // takes about 1.7 real seconds.
    elapsed_ += lf::Time::deltaTime();
    if (!burst_ && elapsed_ >= startDelay) Burst();
    if (HitStop::I && HitStop::I->frozen()) return;  // the freeze owns the scale meanwhile
    // This must come after the freeze test, since the frozen scale would otherwise look like
    // another writer's and end the moment.
    if (lf::Time::timeScale() != written_) {
        // Someone else set the scale (the developer tool's pause): theirs stays.
        active_ = false;
        return;
    }
    if (elapsed_ >= length()) {
        End();
        return;
    }
    written_ = ScaleAt(elapsed_);
    lf::Time::timeScale(written_);
}

void WinMoment::OnDisable() {
    if (active_) End();
}

void WinMoment::End() {
    active_ = false;
    // Restores normal speed only if the scale is still the one written here, so a value set by
    // someone else survives.
    if (lf::Time::timeScale() == written_) lf::Time::timeScale(1.0f);
    written_ = 1.0f;
}

void WinMoment::Burst() {
    burst_ = true;
    const bool pixel = GameMaster::style == GameInfor::GC_PIXEL;
    // An empty pixel template falls back to the HD one, and if that is empty too this part is
    // skipped. The banner is chosen the same way.
    lf::GameObject* confettiTpl = (pixel && confettiPixel ? confettiPixel : confetti).get();
    lf::Camera* camera = LevelRoot::I ? LevelRoot::I->camera.get() : nullptr;
    if (confettiTpl && camera && level_) {
        // Parented to the level, so the confetti goes when the level is destroyed, even before its
        // own time is up.
        lf::GameObject& c = lf::Instantiate(*confettiTpl, &level_->transform());
        const lf::Transform& eye = camera->transform();
        c.transform().position(eye.position() + eye.forward() * confettiDistance +
                               glm::vec3(0.0f, confettiHeight, 0.0f));
        for (lf::ParticleSystem* p : c.GetComponentsInChildren<lf::ParticleSystem>()) p->Play();
        confettiShown_ = lf::Ref<lf::GameObject>(c);
        lf::Object::Destroy(&c, confettiSeconds);
    }
    lf::GameObject* bannerTpl = (pixel && bannerPixel ? bannerPixel : banner).get();
    if (bannerTpl && Fw::canvas) {
        lf::GameObject& b = lf::Instantiate(*bannerTpl, &Fw::canvas->transform());
        if (auto* text = b.GetComponentInChildren<lf::Text>()) text->text(bannerText);
        if (bannerPopSeconds > 0.0f) {
            // The template's own scale is read before shrinking, because it is the tween's target;
            // OutBack overshoots it slightly and settles back.
            const glm::vec3 full = b.transform().localScale();
            b.transform().localScale(full * bannerPopScale);
            lf::Tweens::Scale(b.transform(), full, bannerPopSeconds).SetEase(lf::Ease::OutBack);
        }
        bannerShown_ = lf::Ref<lf::GameObject>(b);
        lf::Object::Destroy(&b, bannerSeconds);
    }
}

namespace {
const auto kReg = lf::Register<WinMoment>("WinMoment")
                      .Field("startDelay", &WinMoment::startDelay)
                      .Field("easeDownSeconds", &WinMoment::easeDownSeconds)
                      .Field("holdSeconds", &WinMoment::holdSeconds)
                      .Field("easeUpSeconds", &WinMoment::easeUpSeconds)
                      .Field("slowScale", &WinMoment::slowScale)
                      .Field("confetti", &WinMoment::confetti)
                      .Field("confettiPixel", &WinMoment::confettiPixel)
                      .Field("confettiDistance", &WinMoment::confettiDistance)
                      .Field("confettiHeight", &WinMoment::confettiHeight)
                      .Field("confettiSeconds", &WinMoment::confettiSeconds)
                      .Field("banner", &WinMoment::banner)
                      .Field("bannerPixel", &WinMoment::bannerPixel)
                      .Field("bannerText", &WinMoment::bannerText)
                      .Field("bannerSeconds", &WinMoment::bannerSeconds)
                      .Field("bannerPopSeconds", &WinMoment::bannerPopSeconds)
                      .Field("bannerPopScale", &WinMoment::bannerPopScale);
const bool kReset = [] {
    lf::StaticResets::Add([] { WinMoment::I.reset(); });
    return true;
}();
}  // namespace
