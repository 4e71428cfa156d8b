/*
 * Loads a level under the content transform, watches it while it is played and passes a won level
 * on to the ad and the reward. Init instantiates the template, then finds the virtual camera and
 * noise stage that the shake and drag code use. LateUpdate runs the drag step and then the bounds
 * test, which leads back into Init when a living character has escaped. Check leads through
 * CompleteLevel to the end view or the ad, whose answer triggers PayLevelReward. The current,
 * completed and judged level references are compared with each other, so that completion and
 * gathering happen once per instance.
 */
#include "game/gameplay/LevelRoot.h"

#include <stdexcept>

#include "engine/assets/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/rig/NoiseStage.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/time/Time.h"
#include "engine/time/Waits.h"
#include "engine/ui/EventSystem.h"
#include "game/art/GameMaster.h"
#include "game/fw/EngineUtil.h"
#include "game/fw/Fw.h"
#include "game/fw/MessageManager.h"
#include "game/fw/ViewManager.h"
#include "game/gameplay/Drag.h"
#include "game/gameplay/Force.h"
#include "game/gameplay/GameOnlineJson.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/KillCam.h"
#include "game/gameplay/LevelBounds.h"
#include "game/gameplay/LevelEvent.h"
#include "game/manager/GameManager.h"
#include "game/manager/StorageManager.h"
#include "game/sdk/AdEvents.h"
#include "game/sdk/AdPlatformSelect.h"
#include "game/sdk/AndroidParameter.h"

lf::Ref<LevelRoot> LevelRoot::I;

namespace {
// A wall is an object whose name begins with exactly "Wall".
bool IsWall(const lf::GameObject* go) {
    return go && go->name().rfind("Wall", 0) == 0;
}

// The hit object may be a single body part, so the character is looked for up the hierarchy.
Human* HumanOf(const lf::GameObject* go) {
    return go ? go->GetComponentInParent<Human>() : nullptr;
}
}  // namespace

void LevelRoot::Awake() {
    I = lf::Ref<LevelRoot>(this);
    KillCam::Attach(transform());                    // records the level's bodies for the kill cam replay
    if (lineRenderer) lineRenderer->enabled(false);  // the pull line shows only during a drag
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

lf::Task LevelRoot::Init() {
    // Set before the wait below, so the duration reported on completion includes that 0.1 s.
    if (GameManager::I) GameManager::I->lvStartTime = lf::Time::time();
    EndDrag();  // a drag of the old level must not pull on into the new one
    // While this is empty CheckBounds returns early, so an escape cannot trigger a second restart
    // during the wait.
    currentLevel_.reset();
    if (content) EngineUtil::RemoveAllChildren(*content);
    // Removed children stay until the frame ends; after the wait, the camera search below meets
    // only the new level.
    co_await lf::WaitForSeconds(0.1f);

    if (!content) throw std::runtime_error("LevelRoot has no content transform");
    if (levelPrefabList.empty()) throw std::runtime_error("LevelRoot has no level templates");
    int n = GameManager::I ? GameManager::I->lv() : 1;
    if (n < 1) {
        lf::Log::Warning(fmt::format("Level number {} is below 1; playing level 1", n));
        n = 1;
    }
    // The list repeats once the numbers run past its end: with 10 templates, level 10 gives (10 -
    // 1) % 10 = 9 and level 11 gives 0. The clamp above keeps n at 1 or more, so the index cannot
    // be negative.
    const int count = int(levelPrefabList.size());
    const int index = (n - 1) % count;
    lf::GameObject* tpl = levelPrefabList[size_t(index)].get();
    if (!tpl) throw std::runtime_error(fmt::format("level template {} is missing", index));

    lf::GameObject& level = lf::Instantiate(*tpl, content.get());
    currentLevel_ = lf::Ref<lf::GameObject>(level);
    // A template with its own LevelEvent sets its camera target itself; for the others, null asks
    // for the default target.
    if (!level.GetComponent<LevelEvent>()) LevelEvent::FixCamera(level.transform(), nullptr);

    virtualCamera =
        lf::Ref<lf::VirtualCamera>(content->gameObject().GetComponentInChildren<lf::VirtualCamera>());
    if (!virtualCamera) {
        std::string message = fmt::format("Level template '{}' has no virtual camera", tpl->name());
        lf::Log::Error(message);
        throw std::runtime_error(message);
    }
    // The noise stage belongs to the virtual camera, so both are looked up again for each level.
    noiseProfile = lf::Ref<lf::NoiseStage>(virtualCamera->noise());
    // Zeroes the gains the template carries, so that the level does not begin with a shake.
    StopShaking();
}

void LevelRoot::Check() {
    // The current view is compared by its instance name, which carries the "(Clone)" suffix,
    // although it is opened as "GameView".
    if (!ViewManager::I || ViewManager::I->curName() != "GameView(Clone)") return;
    if (!content) return;
    for (Human* h : content->gameObject().GetComponentsInChildren<Human>())
        if (h->status) return;
    // The view-name test lets a second check of the same level through while the level-end ad
    // is showing; a level pays its reward once.
    if (currentLevel_ && completedLevel_ == currentLevel_) return;
    // Marked before the hand-over, so a check that arrives during it stops above. The mark also
    // ends the bounds test for this instance.
    completedLevel_ = currentLevel_;
    CompleteLevel();
}

void LevelRoot::CompleteLevel() {
    AdPlatformSelect* facade = Ad::Singleton<AdPlatformSelect>::Instance();
    GameOnlineJson online = GameOnlineJson::Parse(facade ? facade->GetOnlineValue() : std::nullopt);
    std::string flag = online.FlagText();
    lf::Log::Info(flag + "在线参数");
    GameManager& gm = *GameManager::I;
    // Read before the stored number moves on, so the event reports the level that was just played.
    const int level = gm.lv();
    AdEvents::Send(
        AdEvent::completeLevel,
        AdEvents::CompleteLevel(level, AdEvents::Duration(lf::Time::timeAsDouble(), gm.lvStartTime),
                                online.enable_complete_dialog));
    gm.lv(GameManager::NextLv(level));
    gm.UploadData();
    // Either switch is enough to bring up the end view; with both off the ad starts with no view
    // in between.
    if (GameMaster::isUsePop_upWindows || AndroidParameter::Instance().IsEnableEndView())
        ViewManager::I->Open("EndView");
    else
        EnterLevelAdScene();
}

void LevelRoot::EnterLevelAdScene() {
    lf::Ref<LevelRoot> self(this);
    // The answer may come after this container is gone; the reference then tests false and nothing
    // is paid.
    auto pay = [self] {
        if (self) self->PayLevelReward();
    };
    if (AdPlatformSelect* facade = Ad::Singleton<AdPlatformSelect>::Instance()) {
        facade->ShowAd(std::string(AdScene::level), pay, pay, pay, "{}");
    } else {
        // Without the facade no ad can answer; the reward flow goes on at once.
        lf::Log::Warning("No ad facade: the level reward is paid without the level-end ad");
        pay();
    }
}

lf::Task LevelRoot::PayLevelReward() {
    // CompleteLevel has already advanced the stored number when it leads here, and that number
    // sets the amount: a stored 4 pays 4 * 25 = 100 gold. The view opens only after AddGold has
    // finished.
    co_await StorageManager::Instance().AddGold(StorageManager::SaturatingMul(GameManager::I->lv(), 25),
                                                true);
    if (ViewManager::I) ViewManager::I->Open("GameView");
}

void LevelRoot::Clear() {
    if (content) EngineUtil::RemoveAllChildren(*content);
}

void LevelRoot::CameraShake(float duration, float amplitude, float frequency) {
    lf::Log::Info(noiseProfile ? fmt::format("{} (NoiseStage)", noiseProfile->name()) : std::string("null"));
    if (!noiseProfile) return;
    noiseProfile->amplitudeGain = amplitude;
    noiseProfile->frequencyGain = frequency;
    StopShakingAfter(duration);  // earlier timers still end the shake at their own time
}

// The timer is not tied to the shake that started it. With 2 s shakes begun at 0 s and 1 s, the
// first timer ends both at 2 s and the second finds the gains already zero. A timer that outlives
// its level acts on the stage found by the latest Init.
lf::Task LevelRoot::StopShakingAfter(float seconds) {
    co_await lf::WaitForSeconds(seconds);
    StopShaking();
}

void LevelRoot::StopShaking() {
    if (!noiseProfile) return;
    noiseProfile->amplitudeGain = 0.0f;
    noiseProfile->frequencyGain = 0.0f;
}

// ---------------------------------------------------------------------------------------------
// The drag interaction

void LevelRoot::LateUpdate() {
    // Dragging goes first: a restart from CheckBounds ends the drag, and a press handled after
    // that could start a new one on the level being removed.
    DragStep();
    CheckBounds();
}

void LevelRoot::CheckBounds() {
    lf::GameObject* level = currentLevel_.get();
    // A completed level is no longer judged, so a late escape cannot restart it during the
    // level-end flow.
    if (!level || completedLevel_ == currentLevel_) return;
    if (judgedLevel_ != currentLevel_) {
        // Noted even when the level has no bounds, so the component search is not repeated every
        // frame.
        judgedLevel_ = currentLevel_;
        bounds_ = lf::Ref<LevelBounds>(level->GetComponent<LevelBounds>());
        pelvises_.clear();
        if (bounds_)
            for (Human* h : level->GetComponentsInChildren<Human>())
                if (!h->preview)
                    pelvises_.emplace_back(lf::Ref<Human>(*h), lf::Ref<lf::Transform>(LevelEvent::FindBone(
                                                                   h->transform(), "Bip001 Pelvis")));
    }
    const LevelBounds* bounds = bounds_.get();
    if (!bounds) return;
    for (const auto& [human, bone] : pelvises_) {
        Human* h = human.get();
        lf::Transform* pelvis = bone.get();
        // Dead characters may lie outside without consequence, and one whose pelvis bone was not
        // found is not judged.
        if (!h || !h->status || !pelvis || bounds->Contains(pelvis->position())) continue;
        const glm::vec3 p = pelvis->position();
        lf::Log::Warning(
            fmt::format("Character '{}' left level '{}' at ({:.2f}, {:.2f}, {:.2f}): restarting it",
                        h->name(), level->name(), p.x, p.y, p.z));
        if (MessageManager::I) MessageManager::I->Msg(kOutOfBoundsMessage);
        ++escapeRestarts;
        Init();  // as the restart button does, without its ad
        // One restart covers all characters; going on could start another Init for the next one
        // outside.
        return;
    }
}

void LevelRoot::DragStep() {
    // A frame whose first touch is over the UI is left to the UI entirely.
    if (lf::Input::touchCount() > 0) {
        lf::Touch t = lf::Input::GetTouch(0);
        if (Fw::eventSystem && Fw::eventSystem->IsPointerOverGameObject(t.fingerId)) return;
    }
    // The button also counts as held in the frame it goes down, so the press has to be tested
    // before the hold.
    if (lf::Input::GetMouseButtonDown(0))
        Press();
    else if (lf::Input::GetMouseButton(0))
        Hold();
    else if (lf::Input::GetMouseButtonUp(0))
        Release();
}

// Collects the first Drag part and the first wall in the hit list, then ties the part to the
// handle with a spring. The spring does the pulling from then on, and Hold only moves the handle.
void LevelRoot::Press() {
    if (!camera) return;
    lf::Ray ray = camera->ScreenPointToRay(lf::Input::mousePosition());
    raycastHitList = lf::Physics::RaycastAll(ray);
    // Only the flags are cleared; dragHit and wallHit keep their old values until a new hit
    // replaces them.
    hasDrag = false;
    hasWall = false;
    for (const lf::RaycastHit& hit : raycastHitList) {
        lf::GameObject* obj = hit.gameObject.get();
        if (!obj) continue;
        if (obj->layer() == Human::playerLayer)
            if (Human* h = HumanOf(obj)) h->IsHang(true);
        // A Force object uses up the press: no drag starts, even if a Drag part came earlier in
        // the list.
        if (obj->GetComponent<Force>()) {
            lf::Log::Info(obj->name());
            if (auto* body = obj->GetComponent<lf::Rigidbody>())
                body->angularVelocity(glm::vec3(40.0f, 0.0f, 0.0f));
            return;
        }
        if (!hasDrag) {
            if (Drag* d = obj->GetComponent<Drag>()) {
                dragHit = hit;
                hasDrag = true;
                dragSc = lf::Ref<Drag>(d);
                continue;
            }
        }
        if (!hasWall && IsWall(obj)) {
            wallHit = hit;
            hasWall = true;
        }
    }
    // Both hits are needed, as the part gives the body to pull and the wall gives the place to
    // pull it to.
    if (!hasDrag || !hasWall || !handle) return;

    handle->gameObject().SetActive(true);
    // The handle stays in the plane z = 0: a wall hit at (2, 3, 5) puts it at (2, 3, 0).
    glm::vec3 h(wallHit.point.x, wallHit.point.y, 0.0f);
    handle->position(h);
    // Removed at once, because a deferred removal would leave two springs on the handle for the
    // rest of the frame.
    if (joint) lf::Object::DestroyImmediate(joint.get());
    lf::SpringJoint& spring = handle->gameObject().AddComponent<lf::SpringJoint>();
    joint = lf::Ref<lf::SpringJoint>(spring);
    // A target set on the Drag takes the pull in place of the part that was hit.
    lf::Transform* b = dragSc && dragSc->target
                           ? dragSc->target.get()
                           : (dragHit.collider ? &dragHit.collider->transform() : nullptr);
    if (!b) return;
    // The camera holds still while the drag lasts: a still pointer then keeps the handle, and
    // the body on it, still (a camera that followed the body would move the wall point under
    // the pointer, and the body with it).
    if (virtualCamera && virtualCamera->follow) {
        // Remembered only when there was a target; EndDrag gives it back.
        heldFollow_ = virtualCamera->follow;
        virtualCamera->follow.reset();
    }
    if (lineRenderer) {
        lineRenderer->SetPosition(
            0, dragHit.collider ? dragHit.collider->transform().position() : dragHit.point);
        lineRenderer->SetPosition(1, h);
        lineRenderer->enabled(true);
    }
    spring.connectedBody(lf::Ref<lf::Rigidbody>(b->GetComponent<lf::Rigidbody>()));
    // One tenth of the way from the grabbed point towards the handle, in the pulled body's space.
    glm::vec3 a = dragHit.point + 0.1f * (h - dragHit.point);
    // With the grabbed point at x = 1 and the handle at x = 3, a lies at 1 + 0.1 * 2 = 1.2.
    // Automatic placement is off so that this hand-set anchor is kept.
    spring.autoConfigureConnectedAnchor(false);
    spring.connectedAnchor(b->InverseTransformPoint(a));
    spring.spring(2000.0f);
    spring.maxDistance(0.05f);
}

void LevelRoot::Hold() {
    // An empty joint means that no drag is in progress, for example after a press that found no
    // wall.
    if (!joint || !dragHit.collider || !camera) return;
    lf::Ray ray = camera->ScreenPointToRay(lf::Input::mousePosition());
    raycastHitList = lf::Physics::RaycastAll(ray);
    hasWall = false;
    for (const lf::RaycastHit& hit : raycastHitList)
        if (IsWall(hit.gameObject.get())) {
            wallHit = hit;
            hasWall = true;
            break;
        }
    // With the pointer off the walls the handle stays at its last place and the spring keeps
    // pulling there.
    if (!hasWall) return;
    handle->position(glm::vec3(wallHit.point.x, wallHit.point.y, 0.0f));
    if (lineRenderer) {
        // The part moves under physics, so the start of the line is refreshed along with its end.
        lineRenderer->SetPosition(0, dragHit.collider->transform().position());
        lineRenderer->SetPosition(1, handle->position());
    }
}

bool LevelRoot::isDragging() const {
    return bool(joint);
}

// Each step has its own test, since Init also calls this when no drag is in progress.
void LevelRoot::EndDrag() {
    if (joint) {
        lf::Object::DestroyImmediate(joint.get());
        joint.reset();
    }
    if (handle) handle->gameObject().SetActive(false);
    if (lineRenderer) lineRenderer->enabled(false);
    // A follow target assigned during the drag takes precedence over the remembered one.
    if (heldFollow_ && virtualCamera && !virtualCamera->follow) virtualCamera->follow = heldFollow_;
    heldFollow_.reset();
}

void LevelRoot::Release() {
    EndDrag();
    // The hit outlives EndDrag, so the character that was grabbed can still be found here and
    // stops hanging.
    if (dragHit.collider) {
        lf::GameObject* obj = dragHit.gameObject.get();
        if (obj && obj->layer() == Human::playerLayer)
            if (Human* h = HumanOf(obj)) h->IsHang(false);
    }
}

namespace {
// Only the set-up fields are registered; the virtual camera, the noise stage and the drag state
// are filled in at run time.
const auto kReg = lf::Register<LevelRoot>("LevelRoot")
                      .Field("content", &LevelRoot::content)
                      .Field("levelPrefabList", &LevelRoot::levelPrefabList)
                      .Field("camera", &LevelRoot::camera)
                      .Field("handle", &LevelRoot::handle)
                      .Field("lineRenderer", &LevelRoot::lineRenderer);
// The constant exists for its initialiser, which runs at static initialisation and adds a reset
// that empties the shared reference.
const bool kReset = [] {
    lf::StaticResets::Add([] { LevelRoot::I.reset(); });
    return true;
}();
}  // namespace
