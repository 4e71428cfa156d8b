/*
 * Runs a ragdoll character from set-up to death. Start applies the skin, collects the constant
 * forces and begins the protection. IsHang takes the press and the release; a release zeroes the
 * forces and sets `isWaitFall`, after which LandingCheck looks for ground each frame and gives
 * them back. From then on UpdatePosingForces scales them by ground distance and time since
 * landing. Two mechanisms write the same forces, `changeForces` for off and on and `poseBase_` for
 * scaling, so the scaling has to be undone before the forces are saved.
 */
#include "game/gameplay/Human.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/rig/Animator.h"
#include "engine/rig/RagdollPuppet.h"
#include "engine/time/Time.h"
#include "engine/time/Waits.h"
#include "game/art/GameMaster.h"
#include "game/fw/AudioManager.h"
#include "game/fw/EngineUtil.h"
#include "game/gameplay/Body.h"
#include "game/gameplay/LevelRoot.h"
#include "game/gameplay/WinMoment.h"
#include "game/manager/GameManager.h"

// Holds the engine's constant until a character's Start looks the layer up by name.
int Human::playerLayer = lf::Layers::kPlayer;

void Human::Awake() {
    if (preview) MakePreview();
}

void Human::MakePreview() {
    // The parts are created after this object (tree order): switched off now, their physics
    // never enters the world.
    EngineUtil::SetLayerRecursively(transform(), gameObject().layer());
    for (auto* c : GetComponentsInChildren<lf::Rigidbody>(true)) c->enabled(false);
    for (auto* c : GetComponentsInChildren<lf::Collider>(true)) c->enabled(false);
    for (auto* c : GetComponentsInChildren<lf::Joint>(true)) c->enabled(false);
    for (auto* c : GetComponentsInChildren<lf::ConstantForce>(true)) c->enabled(false);
    for (auto* c : GetComponentsInChildren<lf::RagdollPuppet>(true)) c->enabled(false);
}

void Human::Start() {
    if (parent) transform().SetParent(parent.get(), true);
    // The disabled puppet still claimed the animator when it woke: the animator turns the bones.
    if (preview && animator) animator->drivenByPuppet(false);
    isWaitFall = false;
    isHang = false;
    isElectricShock = false;
    isProtect = true;
    // Has to come before UpdateSkin, which copies the chosen entry's material onto the body.
    if (GameMaster::style == GameInfor::GC_PIXEL) IosChangeMaterial();
    UpdateSkin();
    playerLayer = lf::Layers::NameToLayer("Player");
    PlayClip();
    constantForces.clear();
    // Forces that are off at this point stay out of the list, so neither the release nor the
    // posing touches them. A preview ends up with none, since Awake switched its forces off.
    for (lf::ConstantForce* f : GetComponentsInChildren<lf::ConstantForce>())
        if (f->isActiveAndEnabled()) constantForces.emplace_back(f);
    if (protectedTime != 0.0f)
        StopProtect(protectedTime);
    else
        isProtect = false;
}

lf::Task Human::StopProtect(float time) {
    co_await lf::WaitForSeconds(time);
    isProtect = false;
}

void Human::IosChangeMaterial() {
    // Entries pair with assets by position: entry 2 loads "ios_Body_2". Reordering the skin table
    // changes which pixel material each skin gets.
    for (size_t i = 0; i < skins.size(); ++i)
        skins[i].material =
            lf::Resources::Load<lf::Material>("SkinIcon/Materials/ios_Body_" + std::to_string(i));
}

void Human::UpdateSkin() {
    // Clears the decorations of every entry before the chosen ones go on, so an object listed
    // under two skins ends up visible.
    for (auto& s : skins)
        for (auto& d : s.decorations)
            if (d) d->SetActive(false);
    int id = GameManager::I ? GameManager::I->skinId() : 0;
    if (id < 0 || size_t(id) >= skins.size()) {
        // A stored skin this character has no entry for (a newer catalogue, a hand-edited save)
        // wears the first skin instead of reading past the table.
        lf::Log::Warning(fmt::format("Character '{}' has no skin {}; wearing skin 0", name(), id));
        id = 0;
    }
    // With an empty table even id 0 has no entry; the character keeps the material it came with.
    if (skins.empty()) return;
    SkinDb& entry = skins[size_t(id)];
    if (body && entry.material) body->sharedMaterial(entry.material);
    for (auto& d : entry.decorations)
        if (d) d->SetActive(true);
}

void Human::PlayClip() {
    if (!clip.empty() && animator) animator->Play(clip);
}

void Human::IsHang(bool value) {
    // Must run before SetConstantForce below, or the scaled values would be saved as the full
    // ones.
    RestorePoseForces();  // held and released characters work with the full forces
    isHang = value;
    lf::Log::Info(std::string("被选中") + lf::BoolText(value));
    if (value) {
        if (animator) animator->Play("fail");
    } else {
        isWaitFall = true;
        SetConstantForce(true);
    }
}

void Human::SetConstantForce(bool isClose) {
    if (isClose) {
        // A character caught again in mid-air and released has its forces at zero already; saving
        // a second time would store those zeros and lose the real values.
        if (changeForces) return;  // the first saved values stay
        std::vector<glm::vec3> saved;
        for (auto& f : constantForces) {
            // A destroyed force still takes a slot, so the saved values keep the indices of
            // `constantForces`.
            saved.push_back(f ? f->force() : glm::vec3(0.0f));
            if (f) f->force(glm::vec3(0.0f));
        }
        changeForces = std::move(saved);
        lf::Log::Info("关闭人物恒力");
    } else {
        if (!changeForces) return;
        for (size_t i = 0; i < constantForces.size() && i < changeForces->size(); ++i)
            if (constantForces[i]) constantForces[i]->force((*changeForces)[i]);
        lf::Log::Info("打开人物恒力");
        changeForces.reset();
    }
}

void Human::LateUpdate() {
    if (preview) return;
    // LandingCheck goes first: on the frame of the landing it puts the full forces back and zeroes
    // `sinceLanding_`, and the next call scales them down at once, so the body gets no sudden
    // push.
    LandingCheck();
    UpdatePosingForces();
}

void Human::RestorePoseForces() {
    // Restores a force only if it still holds what the scaling wrote; a value set from elsewhere
    // is left alone.
    for (size_t i = 0; i < constantForces.size() && i < poseBase_.size(); ++i)
        if (lf::ConstantForce* f = constantForces[i].get(); f && f->force() == poseWritten_[i])
            f->force(poseBase_[i]);
    poseBase_.clear();
    poseWritten_.clear();
}

void Human::UpdatePosingForces() {
    // Scaling applies to a living character that is neither held nor falling. In the other states
    // the full values go back and the records are cleared; repeated calls then do nothing.
    if (!status || isHang || isWaitFall || !rayBody) {
        RestorePoseForces();
        return;
    }
    sinceLanding_ += lf::Time::deltaTime();
    float support = 0.0f;
    for (const lf::RaycastHit& hit :
         lf::Physics::RaycastAll(rayBody->position(), glm::vec3(0.0f, -1.0f, 0.0f), 1.0f)) {
        lf::Collider* c = hit.collider.get();
        if (!c || c->isTrigger() || c->gameObject().layer() == playerLayer) continue;
        // Support is 1 up to `standHeight` and falls linearly to 0 at the ray's 1 m: with 0.45,
        // ground at 0.725 m gives 0.275 / 0.55 = 0.5. The max guards against division by zero when
        // `standHeight` reaches 1.
        support = glm::clamp((1.0f - hit.distance) / std::max(1.0f - standHeight, 1e-3f), 0.0f, 1.0f);
        break;  // hits come nearest first
    }
    const float ramp = forceRampTime > 0.0f ? std::min(sinceLanding_ / forceRampTime, 1.0f) : 1.0f;
    // The smaller factor wins: 0.15 s into a 0.3 s ramp over firm ground gives 0.5, and with no
    // ground found the forces are zero however long ago the landing was.
    const float scale = std::min(ramp, support);
    poseBase_.resize(constantForces.size(), glm::vec3(0.0f));
    // NaN equals nothing, so the first pass takes each force's current value as its base.
    poseWritten_.resize(constantForces.size(), glm::vec3(std::nanf("")));
    for (size_t i = 0; i < constantForces.size(); ++i) {
        lf::ConstantForce* f = constantForces[i].get();
        if (!f) continue;
        // Scaling starts from the stored base, not the current value; otherwise a force of 10 at
        // scale 0.5 would shrink to 5, 2.5 and so on, frame after frame.
        if (f->force() != poseWritten_[i]) poseBase_[i] = f->force();  // set by someone else
        poseWritten_[i] = poseBase_[i] * scale;
        f->force(poseWritten_[i]);
    }
}

void Human::LandingCheck() {
    if (isHang || !isWaitFall || !rayBody) return;
    std::vector<lf::RaycastHit> hits =
        lf::Physics::RaycastAll(rayBody->position(), glm::vec3(0.0f, -1.0f, 0.0f), 1.0f);
    lf::Log::Info(fmt::format("即将落地 hang{0},fall{1},colliderCount{2}", lf::BoolText(isHang),
                              lf::BoolText(isWaitFall), hits.size()));
    for (const lf::RaycastHit& hit : hits) {
        lf::Collider* c = hit.collider.get();
        // Skips triggers and the whole player layer: the ray starts at the body, so its own parts
        // would count as ground. Other characters on that layer do not count either.
        if (!c || c->isTrigger() || c->gameObject().layer() == playerLayer) continue;
        if (animator) animator->Play(clip);
        isWaitFall = false;
        // Gives back the forces that the release in IsHang saved and zeroed.
        SetConstantForce(false);
        sinceLanding_ = 0.0f;
        lf::Log::Info("即将落地，播放idle");
        return;
    }
}

lf::Task Human::Death() {
    if (!status || isProtect || preview) co_return;
    // Cleared before anything else, so further lethal contacts return at the guard above and the
    // sequence runs once.
    status = false;
    // The animator and the puppet both stop, so no animation poses the limbs any more.
    if (animator) animator->enabled(false);
    if (auto* puppet = GetComponentInChildren<lf::RagdollPuppet>()) {
        puppet->state = lf::PuppetState::Dead;
        puppet->mode = lf::PuppetMode::Disabled;
    }
    if (GameManager::I) GameManager::I->VibrateLong();
    for (lf::ConstantForce* f : GetComponentsInChildren<lf::ConstantForce>())
        if (f->isActiveAndEnabled()) f->enabled(false);
    // The dead body glows: its own material copies, so no other character lights up.
    auto glow = [](lf::Renderer& r) {
        for (auto& m : r.materials())
            if (m) m->EnableKeyword("_EMISSION");
    };
    if (auto* skinned = GetComponentInChildren<lf::SkinnedMeshRenderer>()) glow(*skinned);
    for (lf::MeshRenderer* mr : GetComponentsInChildren<lf::MeshRenderer>()) glow(*mr);
    // With `cutAll` set, every part is cut, not just the one that was hit.
    if (GameManager::I && GameManager::I->cutAll)
        for (Body* b : GetComponentsInChildren<Body>()) b->Cut();
    if (AudioManager::I) AudioManager::I->PlayEffect("Crash-Effect", false);
    if (WinMoment::I) WinMoment::I->AfterDeath(*this);
    // The level check waits until the body has had time to fall; LevelRoot is looked up after the
    // wait because the level may be gone by then.
    co_await lf::Delay(2000);
    if (LevelRoot::I) LevelRoot::I->Check();
}

namespace {
const auto kReg = lf::Register<Human>("Human")
                      .Field("body", &Human::body)
                      .Field("animator", &Human::animator)
                      .Field("clip", &Human::clip)
                      .Field("skins", &Human::skins)
                      .Field("status", &Human::status)
                      .Field("rayBody", &Human::rayBody)
                      .Field("protectedTime", &Human::protectedTime)
                      .Field("preview", &Human::preview)
                      .Field("forceRampTime", &Human::forceRampTime)
                      .Field("standHeight", &Human::standHeight)
                      .Field("parent", &Human::parent);
const bool kReset = [] {
    lf::StaticResets::Add([] { Human::playerLayer = lf::Layers::kPlayer; });
    return true;
}();
}  // namespace
