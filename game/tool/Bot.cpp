#include "game/tool/Bot.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/fw/ViewManager.h"
#include "game/gameplay/Drag.h"
#include "game/gameplay/ExplosiveBarrel.h"
#include "game/gameplay/Force.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/LevelBounds.h"
#include "game/gameplay/LevelRoot.h"
#include "game/gameplay/LevelTestStart.h"
#include "game/manager/GameManager.h"
#include "game/tool/BotContactProbe.h"
#include "game/ui/EndView.h"
#include "game/ui/GameView.h"

namespace {

// Seconds after a level appears before the first grab (contacts of the first second never count).
constexpr double kStartWait = 1.3;
// A character still swinging faster than this (m/s) is left to settle, up to kSettleWait.
constexpr float kSettledSpeed = 0.7f;
constexpr double kSettleWait = 3.0;
// Seconds after letting go in which a death counts for the move.
constexpr double kObserve = 2.5;
// ... or, once the character lies still, this long.
constexpr double kObserveSettled = 0.8;
// A contact this long after the body was in a fan's wind counts as the fan's.
constexpr double kWindMemory = 1.5;
// A contact this long after a barrel's blast reached the body counts as the barrel's.
constexpr double kBlastMemory = 2.5;
// How long the level-end view waits for the boost ad before it takes the normal reward.
constexpr double kBoostWait = 12.0;
// An ad still counting down after this long is skipped.
constexpr double kAdPatience = 30.0;
// Game seconds from the last death to the win test; the level test scene has no win test, so the
// bot waits as long itself before a won level counts as done (the kill cam records on meanwhile).
constexpr double kWinTestWait = 2.0;

glm::vec2 Centre(const lf::GameObject& go) {
    auto* rt = dynamic_cast<const lf::RectTransform*>(&go.transform());
    if (!rt) return glm::vec2(-1.0f);
    glm::vec3 c[4];
    rt->GetWorldCorners(c);
    return glm::vec2((c[0] + c[2]) * 0.5f);
}

bool OnScreen(glm::vec2 p) {
    return p.x >= 2.0f && p.y >= 2.0f && p.x <= float(lf::Screen::width()) - 2.0f &&
           p.y <= float(lf::Screen::height()) - 2.0f;
}

// Where to press on `part` so that the drag picks it with a wall behind it: window pixels and the
// wall point the handle lands on. False when no point of the part works from this view.
bool PressPoint(const BotSight::Part& part, glm::vec2& screen, glm::vec3& wall) {
    lf::Camera* cam = BotSight::LevelCamera();
    if (!cam || !part.collider) return false;
    const BotBox box = BotSight::BoxOf(*part.collider);
    const glm::vec2 offsets[] = {{0, 0}, {0, 0.4f}, {0, -0.4f}, {0.4f, 0}, {-0.4f, 0}};
    for (glm::vec2 o : offsets) {
        const glm::vec3 world = box.center() + glm::vec3(o.x, o.y, 0.0f) * box.half();
        const glm::vec2 at = BotSight::ToScreen(world);
        if (!OnScreen(at) || lf::EventSystem::RaycastTop(at)) continue;
        bool drag = false, ours = false, wallFound = false, spin = false;
        for (const lf::RaycastHit& hit :
             lf::Physics::RaycastAll(cam->ScreenPointToRay(glm::vec3(at, 0.0f)))) {
            lf::GameObject* obj = hit.gameObject.get();
            if (!obj) continue;
            if (obj->GetComponent<Force>()) {
                spin = true;  // a press on a spinner spins it and grabs nothing
                break;
            }
            if (!drag && obj->GetComponent<Drag>()) {
                drag = true;
                ours = hit.collider.get() == part.collider.get();
                continue;
            }
            if (!wallFound && BotSight::IsWall(*obj)) {
                wallFound = true;
                wall = glm::vec3(hit.point.x, hit.point.y, 0.0f);
            }
        }
        if (spin || !ours || !wallFound) continue;
        screen = at;
        return true;
    }
    return false;
}

}  // namespace

void Bot::Configure(const Settings& settings) {
    settings_ = settings;
    planner_ = BotPlanner(settings.seed);
    report_ = BotReport{};
    report_.seed = settings.seed;
    configured_ = true;
    const int levels = levelsToWin();
    lf::Log::Info(fmt::format("Bot: playing{} (seed {}, {} levels, timeout {} s)",
                              settings.levelTest ? " the level test scene" : "", settings.seed,
                              levels > 0 ? std::to_string(levels) : "all", settings.timeout));
}

Bot::~Bot() {
    if (!configured_) return;
    try {
        Save();
    } catch (const std::exception& e) {
        lf::Log::Error(std::string("Bot: ") + e.what());
    }
}

lf::InputModule& Bot::input() {
    return lf::Engine::Current()->Module<lf::InputModule>();
}

void Bot::Save() const {
    if (!settings_.report.empty()) report_.Save(settings_.report);
}

void Bot::EndFrame() {
    if (!configured_ || finished_) return;
    // The last level asked for is won: quit once the game has booked it (the stored level moved on).
    if (quitAfterLevel_ > 0 && !settings_.levelTest) {
        if (GameManager::I && GameManager::I->lv() > quitAfterLevel_) {
            finished_ = true;
            if (lf::Engine* e = lf::Engine::Current()) e->Quit(0);
        }
        return;
    }
    if (tapHeld_) {
        input().ReleaseMouse(tapAt_);
        tapHeld_ = false;
        return;
    }
    if (keyHeld_) {
        input().ReleaseKey(keyAt_);
        keyHeld_ = false;
        return;
    }
    if (!stroke_.active() && CloseOverlays()) return;
    if (settings_.levelTest) {
        PlayLevelTest();
        return;
    }
    const std::string view = ViewManager::I ? ViewManager::I->curName() : "";
    if (view == "GameView(Clone)") {
        PlayLevel();
        return;
    }
    if (stroke_.active()) stroke_.Abort(input());
    if (view == "EndView(Clone)") PlayEndView();
}

bool Bot::Tap(lf::Button& button) {
    const glm::vec2 at = Centre(button.gameObject());
    if (!OnScreen(at) || lf::EventSystem::ButtonAt(at) != &button) return false;  // covered, or not there yet
    input().PressMouse(at);
    tapHeld_ = true;
    tapAt_ = at;
    return true;
}

void Bot::PressKey(lf::KeyCode key) {
    input().PressKey(key);
    keyHeld_ = true;
    keyAt_ = key;
}

int Bot::levelsToWin() const {
    if (settings_.levels > 0) return settings_.levels;
    return settings_.levelTest ? 1 : 0;
}

void Bot::PlayLevelTest() {
    if (levelDoneAt_ >= 0.0) {
        if (lf::Time::timeAsDouble() < levelDoneAt_) return;
        levelDoneAt_ = -1.0;
        if (quitAfterLevel_ > 0) {
            finished_ = true;
            if (lf::Engine* e = lf::Engine::Current()) e->Quit(0);
            return;
        }
        PressKey(lf::KeyCode::N);  // the scene loads the next level
        return;
    }
    PlayLevel();
}

bool Bot::CloseOverlays() {
    lf::Engine* engine = lf::Engine::Current();
    if (!engine) return false;
    const double now = lf::Time::unscaledTimeAsDouble();
    lf::Button* close = nullptr;
    lf::Button* skip = nullptr;
    for (lf::Button* b : engine->scene().FindObjectsOfType<lf::Button>()) {
        if (!b->IsInteractable()) continue;
        const std::string& name = b->gameObject().name();
        if (name == "Close" || name == "BtnClose" || name == "Later") close = b;
        if (name == "Skip") skip = b;
    }
    // An ad counts down with only its corner button; it is watched to the end unless it hangs.
    if (skip && !close) {
        if (overlaySince_ < 0.0) overlaySince_ = now;
        if (now - overlaySince_ > kAdPatience && Tap(*skip)) return true;
        return true;  // nothing else can be pressed under it
    }
    overlaySince_ = -1.0;
    return close && Tap(*close);
}

void Bot::PlayEndView() {
    const double now = lf::Time::timeAsDouble();
    lf::GameObject* cur = ViewManager::I->cur.get();
    EndView* ev = cur ? cur->GetComponent<EndView>() : nullptr;
    if (!ev) return;
    if (endView_ != cur) {
        endView_ = lf::Ref<lf::GameObject>(*cur);
        endViewSince_ = now;
        endViewTapped_ = -1.0;
        ++endViews_;
    }
    // Once pressed, wait for the view to go (a failed boost ad brings the buttons back).
    if (endViewTapped_ >= 0.0 && now - endViewTapped_ < 5.0) return;
    if (now - endViewSince_ < 0.5) return;  // still opening
    const bool boost = endViews_ % 2 == 0;
    if (boost) {
        lf::Button* video = ev->btn_Video.get();
        if (video && video->IsInteractable()) {
            if (Tap(*video)) endViewTapped_ = now;
            return;
        }
        if (now - endViewSince_ < kBoostWait) return;
    }
    lf::Button* free = ev->btn_Free.get();
    if (free && free->IsInteractable() && Tap(*free)) endViewTapped_ = now;
}

Bot::Track& Bot::TrackOf(const BotSight::Character& c) {
    for (Track& t : tracks_)
        if (t.human == c.human) return t;
    tracks_.push_back(Track{c.human, true, false, -1e9, -1e9});
    return tracks_.back();
}

void Bot::NewLevelInstance() {
    const double now = lf::Time::timeAsDouble();
    level_ = lf::Ref<lf::GameObject>(sight_.level());
    appeared_ = phaseStart_ = now;
    tracks_.clear();
    barrels_.clear();
    phase_ = Phase::Wait;
    restartAsked_ = false;
    const int lv = GameManager::I ? GameManager::I->lv() : 0;
    // A level restarted under the bot (a character left the bounds) goes on in the same row.
    if (!rowOpen_) {
        row_ = BotReport::Row{};
        row_.level = lv;
        rowStart_ = now;
        rowOpen_ = true;
        lastCause_.clear();
        if (lv != levelNumber_) planner_.Reset();
        levelNumber_ = lv;
    }
    for (const auto& c : sight_.characters())
        for (const auto& p : c.parts)
            if (p.collider && !p.collider->GetComponent<BotContactProbe>())
                p.collider->gameObject().AddComponent<BotContactProbe>();
}

std::string Bot::KillCause(const BotSight::Character& c, const Track& t, double now) const {
    if (c.human && c.human->isElectricShock) return "hazard";
    if (now - t.lastInWind < kWindMemory) return "hazard";
    if (now - t.lastBlasted < kBlastMemory) return "hazard";
    const float threshold = GameManager::I ? GameManager::I->impulse : 40.0f;
    const int frame = lf::Time::frameCount();
    const BotContactProbe::Hit* best = nullptr;
    // A body a saw threw off its rim, or a crusher or spike bed knocked aside, that dies where it
    // lands within the probe's memory (about a second) died of that hazard.
    bool deviceHit = false;
    for (const auto& p : c.parts) {
        auto* probe = p.collider ? p.collider->GetComponent<BotContactProbe>() : nullptr;
        if (!probe) continue;
        for (const auto& h : probe->hits) {
            if (lf::GameObject* o = h.object.get(); o && frame - h.frame <= 60 && BotSight::DeviceOf(*o))
                deviceHit = true;
            if (frame - h.frame > 2 || h.impulse <= threshold || h.other.rfind("Wall", 0) == 0) continue;
            if (h.object && h.object->GetComponentInParent<Human>() == c.human.get()) continue;
            if (!best || h.impulse > best->impulse) best = &h;
        }
    }
    if (best)
        lf::Log::Info(fmt::format("Bot: the killing contact: {} at {:.0f} N s", best->other, best->impulse));
    if (!best) return deviceHit ? "hazard" : "floor";
    if (best->socket) return "hazard";
    for (const auto& hz : sight_.hazards())
        if (hz.object && hz.object == best->object) return "hazard";
    if (lf::GameObject* o = best->object.get(); o && BotSight::DeviceOf(*o)) return "hazard";
    // A blade that is not aimed at (one carried by a character) still cuts.
    if (lf::GameObject* o = best->object.get())
        if (auto* col = o->GetComponent<lf::Collider>(); col && BotSight::IsBladeShape(BotSight::BoxOf(*col)))
            return "hazard";
    return deviceHit ? "hazard" : "floor";
}

void Bot::Watch(double now) {
    // A living character that leaves the bounds makes the level restart itself within the frame,
    // before the bot looks: count those restarts. Dead characters are not judged by the level, so
    // the bot checks their pelvis itself below.
    if (LevelRoot* root = LevelRoot::I.get(); root && root->escapeRestarts != seenEscapeRestarts_) {
        if (rowOpen_) row_.escapes += root->escapeRestarts - seenEscapeRestarts_;
        seenEscapeRestarts_ = root->escapeRestarts;
        lf::Log::Info("Bot: a character left the level's bounds");
    }
    WatchBarrels(now);
    const LevelBounds* bounds = sight_.bounds();
    for (const auto& c : sight_.characters()) {
        Track& t = TrackOf(c);
        if (t.alive && !c.alive) {
            t.alive = false;
            lastCause_ = KillCause(c, t, now);
            lf::Log::Info(fmt::format("Bot: a character died ({}) on move {} at stroke frame {} of {}",
                                      lastCause_, move_.key, stroke_.frame(), stroke_.length()));
        }
        if (c.alive)
            for (const auto& hz : sight_.hazards()) {
                if (hz.kind != BotSight::Hazard::Kind::Wind) continue;
                for (const auto& p : c.parts)
                    if (hz.box.Contains(p.position)) t.lastInWind = now;
            }
        if (!t.escaped && bounds && !bounds->Contains(c.pelvis)) {
            t.escaped = true;
            if (rowOpen_) ++row_.escapes;
            lf::Log::Info("Bot: a character left the level's bounds");
        }
    }
    if (rowOpen_ && sight_.AllDead()) {
        if (stroke_.active()) stroke_.Abort(input());
        FinishRow("won", lastCause_.empty() ? "floor" : lastCause_, now);
    }
}

void Bot::WatchBarrels(double now) {
    for (const BarrelWatch& w : barrels_) {
        if (w.barrel && !w.barrel->exploded()) continue;
        // Gone or gone off: every character with a part within the blast's reach was thrown.
        const glm::vec3 at = w.barrel ? w.barrel->blastCenter() : w.center;
        for (const auto& c : sight_.characters())
            for (const auto& p : c.parts)
                if (glm::distance(p.position, at) < w.radius + 0.3f) {
                    TrackOf(c).lastBlasted = now;
                    break;
                }
    }
    barrels_.clear();
    if (!sight_.level()) return;
    for (ExplosiveBarrel* b : sight_.level()->GetComponentsInChildren<ExplosiveBarrel>()) {
        if (b->exploded()) continue;
        auto* rb = b->GetComponent<lf::Rigidbody>();
        barrels_.push_back(BarrelWatch{lf::Ref<ExplosiveBarrel>(b),
                                       rb ? rb->worldCenterOfMass() : b->transform().position(), b->radius});
    }
}

void Bot::FinishRow(const std::string& result, const std::string& cause, double now) {
    row_.result = result;
    row_.seconds = now - rowStart_;
    row_.killCause = result == "won" ? cause : "";
    report_.levels.push_back(row_);
    rowOpen_ = false;
    phase_ = Phase::Wait;
    lf::Log::Info(fmt::format("Bot: level {} {} after {} attempts in {:.2f} s{}", row_.level, result,
                              row_.attempts, row_.seconds,
                              row_.killCause.empty() ? "" : " (" + row_.killCause + ")"));
    Save();
    if (levelsToWin() > 0 && report_.levelsWon() >= levelsToWin()) quitAfterLevel_ = row_.level;
    if (settings_.levelTest && result == "won") levelDoneAt_ = now + kWinTestWait;
}

bool Bot::Moving() const {
    for (const auto& c : sight_.characters())
        if (c.alive && c.speed > kSettledSpeed) return true;
    return false;
}

void Bot::StartAttempt(double now) {
    if (now - appeared_ < kStartWait) return;
    if (Moving() && now - phaseStart_ < kSettleWait) return;
    if (!planner_.Next(sight_, move_)) return;
    const BotSight::Character& c = sight_.characters()[size_t(move_.character)];
    auto part =
        std::find_if(c.parts.begin(), c.parts.end(), [&](const auto& p) { return p.name == move_.part; });
    glm::vec2 press;
    glm::vec3 wall;
    if (part == c.parts.end() || !PressPoint(*part, press, wall)) {
        planner_.Failed(move_);  // out of reach from this view: another part or aim next
        return;
    }
    stroke_.Start(press, wall, move_);
    stroke_.Step(input());
    target_ = c.human;
    phase_ = Phase::Drag;
    phaseStart_ = now;
    checkGrab_ = true;
}

void Bot::PlayLevel() {
    const double now = lf::Time::timeAsDouble();
    if (!sight_.Look()) {
        if (stroke_.active()) stroke_.Abort(input());
        return;
    }
    if (level_ != sight_.level()) {
        if (stroke_.active()) stroke_.Abort(input());
        NewLevelInstance();
    }
    Watch(now);
    if (!rowOpen_) {
        // A level given up: press restart until the level reloads.
        if (restartAsked_ && now >= restartAt_ && settings_.levelTest) {
            PressKey(lf::KeyCode::R);
            restartAt_ = now + 3.0;
        } else if (restartAsked_ && now >= restartAt_ && GameView::I)
            for (lf::Button* b : GameView::I->GetComponentsInChildren<lf::Button>())
                if (b->gameObject().name() == "BtnRefresh" && Tap(*b)) restartAt_ = now + 3.0;
        return;
    }
    if (now - rowStart_ > settings_.timeout) {
        if (stroke_.active()) stroke_.Abort(input());
        FinishRow("timeout", "", now);
        restartAsked_ = true;
        restartAt_ = now + 0.1;
        return;
    }
    const bool targetAlive = target_ && target_->status;
    switch (phase_) {
        case Phase::Wait:
            StartAttempt(now);
            break;
        case Phase::Drag:
            if (checkGrab_) {
                checkGrab_ = false;
                if (!LevelRoot::I || !LevelRoot::I->joint) {
                    stroke_.Abort(input());
                    planner_.Failed(move_);
                    phase_ = Phase::Wait;
                    phaseStart_ = now;
                    return;
                }
                ++row_.attempts;
            }
            if (!targetAlive) {
                stroke_.Abort(input());
                phase_ = Phase::Wait;
                phaseStart_ = now;
                return;
            }
            if (!stroke_.Step(input())) {
                phase_ = Phase::Observe;
                phaseStart_ = now;
            }
            break;
        case Phase::Observe:
            if (!targetAlive) {
                phase_ = Phase::Wait;
                phaseStart_ = now;
            } else if (now - phaseStart_ > kObserve || (now - phaseStart_ > kObserveSettled && !Moving())) {
                planner_.Failed(move_);
                phase_ = Phase::Wait;
                phaseStart_ = now;
            }
            break;
    }
}

namespace {
// `--bot` starts the bot on the scene's engine (the start scene or the level test scene).
const bool kHook =
    (lf::Application::AddSceneHook([](const std::vector<lf::GameObject*>& roots, const lf::AppOptions& o) {
         if (!o.bot) return;
         lf::Engine* engine = lf::Engine::Current();
         if (!engine) return;
         Bot::Settings s;
         s.seed = o.seed ? *o.seed : lf::Random::seed();
         s.levels = o.botLevels;
         s.timeout = o.botTimeout;
         s.report = o.botReport;
         s.levelTest = std::any_of(roots.begin(), roots.end(), [](lf::GameObject* r) {
             return r && r->GetComponentInChildren<LevelTestStart>(true);
         });
         engine->Module<Bot>().Configure(s);
     }),
     true);
}  // namespace
